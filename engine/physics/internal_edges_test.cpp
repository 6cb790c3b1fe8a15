/*
 * Checks GenerateInternalEdges against Bullet's own generator on three meshes: a strip, hilly
 * ground with a split seam, and a closed box. Each mesh becomes a Soup, from which two separate
 * Shapes are built, one for each generator. The resulting maps are then compared triangle by
 * triangle, with flags equal and angles within a small tolerance.
 */
#include "engine/physics/internal_edges.h"

#include <cmath>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <gtest/gtest.h>

#include "engine/physics/testing/strip_mesh.h"

using namespace eng;

namespace {
struct Soup {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

Soup FromMesh(const std::string& name, const Mesh& m) {
  Soup s{name, m.vertices, {}};
  for (uint32_t i : m.triangles()) s.indices.push_back(static_cast<int>(i));
  return s;
}

// Rolling ground on a grid: convex and concave folds in every direction. The second half
// repeats the seam's vertices, a hair apart, as fused meshes do.
Soup Hills() {
  Soup s{"hills", {}, {}};
  const int n = 24;
  auto height = [](int i, int j) {
    return 0.7f * std::sin(i * 0.9f) * std::cos(j * 0.7f) + 0.2f * ((i * 7 + j * 13) % 5);
  };
  for (int half = 0; half < 2; ++half) {
    const int base = static_cast<int>(s.vertices.size());
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n / 2; ++j) {
        const int jj = j + half * (n / 2);
        // The halves cover columns 0 to 12 and 12 to 24, so column 12 exists twice, the second
        // copy shifted slightly in x. Only welding by distance finds neighbours across it.
        const float nudge = (half && j == 0) ? 3e-5f : 0.0f;
        s.vertices.push_back({static_cast<float>(i) + nudge, height(i, jj), static_cast<float>(jj)});
      }
    const int w = n / 2 + 1;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n / 2; ++j) {
        // Rows are w = 13 vertices long, so in the first half i = 1, j = 2 gives 15, 16, 28 and
        // 29.
        const int v00 = base + i * w + j, v01 = v00 + 1, v10 = v00 + w, v11 = v10 + 1;
        s.indices.insert(s.indices.end(), {v00, v01, v10, v01, v11, v10});
      }
  }
  return s;
}

// A closed box: every edge convex at 90 degrees, with both diagonal directions.
Soup Box() {
  Soup s{"box", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {}};
  // Two triangles a face, each wound so its normal points outward.
  s.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
               3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  return s;
}

// Bullet's array keeps pointers into the Soup's vectors, so the Soup must outlive the Shape and
// not be resized. arrays is declared before bvh because bvh is built from it.
struct Shape {
  explicit Shape(Soup& s)
      : arrays(static_cast<int>(s.indices.size() / 3), s.indices.data(), 3 * sizeof(int),
               static_cast<int>(s.vertices.size()), &s.vertices[0].x, sizeof(Vector3)),
        bvh(&arrays, true, true) {}
  btTriangleIndexVertexArray arrays;
  btBvhTriangleMeshShape bvh;
  btTriangleInfoMap info;
};
}  // namespace

TEST(InternalEdges, MatchBulletsOwnGenerator) {
  const eng::testing::Strip strip = eng::testing::MakeStrip({});
  std::vector<Soup> soups = {FromMesh("strip", *strip.mesh), Hills(), Box()};
  for (Soup& soup : soups) {
    // Both generators return early when a shape already has an info map, so they can't share one.
    Shape ours(soup), theirs(soup);
    GenerateInternalEdges(ours.bvh, ours.info);
    btGenerateInternalEdgeInfo(&theirs.bvh, &theirs.info);
    ASSERT_EQ(ours.bvh.getTriangleInfoMap(), &ours.info);
    EXPECT_EQ(ours.info.size(), theirs.info.size()) << soup.name;
    int compared = 0;
    for (int t = 0; t < static_cast<int>(soup.indices.size() / 3); ++t) {
      const btTriangleInfo* a = ours.info.find(btHashInt(t));
      const btTriangleInfo* b = theirs.info.find(btHashInt(t));
      ASSERT_EQ(a == nullptr, b == nullptr) << soup.name << " triangle " << t;
      if (!a) continue;
      ++compared;
      EXPECT_EQ(a->m_flags, b->m_flags) << soup.name << " triangle " << t;
      EXPECT_NEAR(a->m_edgeV0V1Angle, b->m_edgeV0V1Angle, 1e-4f) << soup.name << " triangle " << t;
      EXPECT_NEAR(a->m_edgeV1V2Angle, b->m_edgeV1V2Angle, 1e-4f) << soup.name << " triangle " << t;
      EXPECT_NEAR(a->m_edgeV2V0Angle, b->m_edgeV2V0Angle, 1e-4f) << soup.name << " triangle " << t;
    }
    // Two empty maps would agree as well; this makes sure there was something to compare.
    EXPECT_EQ(compared, static_cast<int>(soup.indices.size() / 3)) << soup.name << ": every triangle has neighbours";
  }
}

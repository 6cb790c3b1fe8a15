/*
 * Exercises Mesh on tiny hand-made meshes whose results can be worked out on paper. Most cases
 * start from Strip, a unit square facing up, then combine, mirror or replace its triangles and
 * check normals, bounds, indices and the version counter. Submeshes must exist before triangles
 * are assigned to them, and vertices before either.
 */
#include "engine/mesh/mesh.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/math/math_testing.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace eng {
namespace {

// Two lines of a piste strip: a, a+L, a+1 with the next line further along +Z and a+1 to the
// right face up.
std::unique_ptr<Mesh> Strip() {
  auto m = std::make_unique<Mesh>("Strip");
  m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // For 0, 2, 1 the edges are +Z and +X, whose cross product is +Y, so the face points up. The
  // vertices are already in place because indices are checked against their count.
  m->SetTriangles({0, 2, 1, 2, 3, 1}, 0);
  m->RecalculateNormals();
  return m;
}

TEST(MeshTest, NormalsFollowTheClockwiseFrontOfGroundTriangles) {
  auto m = Strip();
  for (const auto& n : m->normals) EXPECT_VEC_NEAR(n, Vector3(0, 1, 0), 1e-6f);
  EXPECT_VEC_NEAR(m->bounds().center, Vector3(0.5f, 0, 0.5f), 1e-6f);
}

TEST(MeshTest, CombineKeepsSubmeshesAndTransformsVertices) {
  auto a = Strip();
  auto b = Strip();
  b->set_subMeshCount(2);
  b->SetTriangles({0, 2, 1}, 0);
  b->SetTriangles({2, 3, 1}, 1);
  b->colors.assign(4, Color::red);
  // Half a turn about Z, then 10 along X: vertex 1 of b goes from (1, 0, 0) to (-1, 0, 0) to (9,
  // 0, 0). Its normal turns over but takes no part in the shift.
  Matrix4x4 move = Matrix::TRS({10, 0, 0}, Quat::Euler(0, 0, 180), Vector3(1));
  Mesh out;
  uint64_t before = out.version();
  out.CombineMeshes({{a.get(), 0, Matrix4x4(1.0f)}, {b.get(), 1, move}});
  EXPECT_GT(out.version(), before);
  ASSERT_EQ(out.subMeshCount(), 2);
  EXPECT_EQ(out.GetTriangles(0).size(), 6u);
  EXPECT_EQ(out.GetTriangles(1), (std::vector<uint32_t>{6, 7, 5}));  // offset by a's 4 vertices
  // All four vertices of b are copied although only its submesh 1 was requested.
  ASSERT_EQ(out.vertices.size(), 8u);
  EXPECT_VEC_NEAR(out.vertices[5], Vector3(9, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(out.normals[5], Vector3(0, -1, 0), 1e-5f);  // upside down
  ASSERT_EQ(out.colors.size(), 8u);
  EXPECT_EQ(out.colors[0], Color::white);  // a had none
  EXPECT_EQ(out.colors[4], Color::red);
  EXPECT_VEC_NEAR(out.bounds().min(), Vector3(0, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(out.bounds().max(), Vector3(10, 0, 1), 1e-5f);

  Mesh merged;
  merged.CombineMeshes({{a.get(), 0, Matrix4x4(1.0f)}, {b.get(), 1, move}}, true);
  // Merging puts two triangles from a and one from b in a single submesh.
  EXPECT_EQ(merged.subMeshCount(), 1);
  EXPECT_EQ(merged.triangleCount(), 3u);
}

TEST(MeshTest, CombiningThroughAMirrorKeepsTheFacesUp) {
  auto strip = Strip();
  // Negating X reverses handedness: the edges of 0, 2, 1 become +Z and -X, whose cross product is
  // -Y. The combine has to reverse the winding of that instance to keep it facing up.
  Matrix4x4 mirror = glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1));
  Mesh fused;
  fused.CombineMeshes({{strip.get(), 0, mirror}, {strip.get(), 0, Matrix4x4(1.0f)}});
  // Recomputing takes the normals from the winding itself, so transformed normals cannot hide a
  // reversed face. The unmirrored instance shows that ordinary ones are not reversed.
  fused.RecalculateNormals();
  for (const auto& n : fused.normals) EXPECT_VEC_NEAR(n, Vector3(0, 1, 0), 1e-6f);
}

TEST(MeshTest, BadTrianglesAreRefusedWithAnError) {
  auto m = Strip();
  uint64_t v = m->version();
  LogCapture logs;
  // The three calls fail for different reasons: index 9 exceeds the four vertices, two indices
  // make no whole triangle, and submesh 3 does not exist. Each must leave triangles and version
  // untouched.
  m->SetTriangles({0, 1, 9}, 0);
  m->SetTriangles({0, 1}, 0);
  m->SetTriangles({0, 1, 2}, 3);
  EXPECT_EQ(logs.Count(LogType::Error), 3);
  EXPECT_EQ(m->version(), v);
  EXPECT_EQ(m->GetTriangles(0).size(), 6u);
  EXPECT_TRUE(m->GetTriangles(5).empty());
}

TEST(Mesh, SubmeshBoundsFollowTheirTrianglesThroughCombineAndSetTriangles) {
  auto quad = std::make_unique<Mesh>();
  quad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  quad->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  Mesh fused;
  fused.CombineMeshes(
      {{quad.get(), 0, Matrix4x4(1.0f)}, {quad.get(), 0, glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 10))}});
  ASSERT_EQ(fused.subMeshCount(), 2);
  EXPECT_VEC_NEAR(fused.subMeshBounds(0).center, Vector3(0.5f, 0, 0.5f), 1e-5f);
  EXPECT_VEC_NEAR(fused.subMeshBounds(1).center, Vector3(0.5f, 0, 10.5f), 1e-5f);
  // Together the squares span z from 0 to 11, so the centre is at 5.5.
  EXPECT_VEC_NEAR(fused.bounds().center, Vector3(0.5f, 0, 5.5f), 1e-5f);
  // Replacing one submesh's triangles moves only its box; out of range reads an empty box.
  fused.SetTriangles({4, 5, 6}, 0);
  // Vertices 4 to 6 came from the second instance, so submesh 0 now has its box around z = 10.5.
  EXPECT_VEC_NEAR(fused.subMeshBounds(0).center, Vector3(0.5f, 0, 10.5f), 1e-5f);
  EXPECT_VEC_NEAR(fused.subMeshBounds(0).extents, Vector3(0.5f, 0, 0.5f), 1e-5f);
  EXPECT_VEC_NEAR(fused.subMeshBounds(7).extents, Vector3(0.0f), 0.0f);
}

}  // namespace
}  // namespace eng

/*
 * Checks the generated shapes by geometry rather than by stored vertex lists. A shared helper
 * compares each triangle's winding and normals with a direction known to lead outward, which the
 * caller supplies as a reference point for each centroid. Sizes, counts, colours and seed
 * behaviour are then checked per shape.
 */
#include "engine/mesh/mesh_kit.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace eng {
namespace {

// Every triangle's front (cross(b - a, c - a)) points away from `inside`, and the vertex
// normals agree with it.
void ExpectFacesOutward(const Mesh& m, const std::function<Vector3(const Vector3&)>& inside) {
  const auto& t = m.GetTriangles(0);
  // A failed ASSERT leaves only this helper, and the calling test goes on. The size check must
  // precede the loop, which indexes normals with vertex indices.
  ASSERT_FALSE(t.empty());
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  int wrongWinding = 0, wrongNormals = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 &a = m.vertices[t[i]], &b = m.vertices[t[i + 1]], &c = m.vertices[t[i + 2]];
    Vector3 centroid = (a + b + c) / 3.0f;
    Vector3 face = Vec3::Cross(b - a, c - a);
    Vector3 out = centroid - inside(centroid);
    // Zero counts as wrong too, so a triangle without area or edge-on to the outward direction
    // fails. Counting gives one report per mesh instead of one per triangle.
    if (Vec3::Dot(face, out) <= 0) ++wrongWinding;
    if (Vec3::Dot(m.normals[t[i]] + m.normals[t[i + 1]] + m.normals[t[i + 2]], face) <= 0) ++wrongNormals;
  }
  EXPECT_EQ(wrongWinding, 0);
  EXPECT_EQ(wrongNormals, 0);
}

Vector3 Origin(const Vector3&) { return Vector3(0.0f); }

TEST(MeshKitTest, SolidsFaceOutwardWithTheirStatedSize) {
  struct Case {
    const char* name;
    std::unique_ptr<Mesh> mesh;
    Vector3 size;
  };
  Case cases[] = {
      {"box", MeshKit::Box({2, 1, 4}), {2, 1, 4}},
      {"cylinder", MeshKit::Cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
      {"cone", MeshKit::Cone(1.0f, 3.0f, 12), {2, 3, 2}},
      {"sphere", MeshKit::Sphere(1.5f, 16, 8), {3, 3, 3}},
  };
  // The segment counts are multiples of four, so vertices land on both the X and Z axes and the
  // round shapes reach their full width.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFacesOutward(*c.mesh, Origin);
    Vector3 s = c.mesh->bounds().size();
    EXPECT_NEAR(s.x, c.size.x, 0.05f);
    EXPECT_NEAR(s.y, c.size.y, 0.05f);
    EXPECT_NEAR(s.z, c.size.z, 0.05f);
    EXPECT_TRUE(c.mesh->colors.empty());
  }
}

TEST(MeshKitTest, TorusRockChevronAndFlatShapes) {
  auto torus = MeshKit::Torus(1.0f, 0.25f, 16, 8);
  // Inside a torus is the nearest point of its centre circle.
  ExpectFacesOutward(*torus, [](const Vector3& p) {
    Vector3 flat(p.x, 0, p.z);
    // Normalizing finds the nearest point of the centre circle only because this torus has radius
    // 1.
    return Vec3::Normalized(flat);
  });
  // Twice the outer radius: 2 * (1 + 0.25) = 2.5.
  EXPECT_NEAR(torus->bounds().size().x, 2.5f, 0.01f);

  auto rock = MeshKit::RoundedRock(1.0f, 7, 0.3f, 2);
  ExpectFacesOutward(*rock, Origin);
  auto rock2 = MeshKit::RoundedRock(1.0f, 8, 0.3f, 2);
  EXPECT_NE(rock->vertices, rock2->vertices);  // the seed shapes it
  EXPECT_EQ(rock->vertices, MeshKit::RoundedRock(1.0f, 7, 0.3f, 2)->vertices);

  auto chevron = MeshKit::Chevron(1.0f, 1.0f, 0.2f, Color::yellow);
  // Each arm is a convex slab: test its top and bottom against the mid plane.
  int up = 0, down = 0;
  const auto& t = chevron->GetTriangles(0);
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector3 n = Vec3::Cross(chevron->vertices[t[i + 1]] - chevron->vertices[t[i]],
                            chevron->vertices[t[i + 2]] - chevron->vertices[t[i]]);
    float y = chevron->vertices[t[i]].y + chevron->vertices[t[i + 1]].y + chevron->vertices[t[i + 2]].y;
    // Only near-horizontal faces count, which leaves out the side walls. A face turned the wrong
    // way subtracts 100, so the total cannot reach 4, the two arms times two triangles.
    if (std::fabs(n.y) > 0.9f * Vec3::Magnitude(n)) (y > 0 ? up : down) += n.y * y > 0 ? 1 : -100;
  }
  EXPECT_EQ(up, 4);
  EXPECT_EQ(down, 4);
  ASSERT_EQ(chevron->colors.size(), chevron->vertices.size());
  EXPECT_EQ(chevron->colors[0], Color::yellow);
  EXPECT_GT(chevron->bounds().max().z, 0.49f);  // points along +Z

  auto quad = MeshKit::Quad(2, 1);
  EXPECT_EQ(quad->triangleCount(), 2u);
  ExpectFacesOutward(*quad, [](const Vector3& p) { return p + Vector3(0, 0, 1); });  // faces -Z
  auto plane = MeshKit::Plane(4, 6, 2, 3);
  // 2 by 3 segments need 3 * 4 = 12 vertices and form 6 quads, hence 12 triangles.
  EXPECT_EQ(plane->vertices.size(), 12u);
  EXPECT_EQ(plane->triangleCount(), 12u);
  ExpectFacesOutward(*plane, [](const Vector3& p) { return p - Vector3(0, 1, 0); });  // faces +Y
}

}  // namespace
}  // namespace eng

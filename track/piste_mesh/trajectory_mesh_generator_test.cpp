#include "track/piste_mesh/trajectory_mesh_generator.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "track/piste_mesh/piste_fixture.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using piste_testing::kBad;
using piste_testing::kGood;
using piste_testing::kNorm;
using piste_testing::PisteScene;
using piste_testing::StraightLine;

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

class PisteMeshTest : public ::testing::Test, public PisteScene {};

// B = 1, P = 1, S = 2 over two straight curves, the first descending 3 in 6 with extra border
// height 0.5 -> 1.5, the second flat. The object is moved and turned: the mesh stays local.
TEST_F(PisteMeshTest, SmallMeshVertexByVertex) {
  ground->transform().SetPositionAndRotation({10, 5, -3}, eng::Quat::Euler(0, 90, 0));
  trajectory->points = StraightLine({{0, 0, 0}, {0, -3, 6}, {0, -3, 12}}, {0.5f, 1.5f, 7.0f});
  // Left outer edge drops 0.75 hb (curve value 0.25 at 0); right outer edge 0.5 hb.
  groundDef().borderCurveLeft = eng::AnimationCurve::Linear(0, 0.25f, 1, 1);
  groundDef().borderCurveRight = eng::AnimationCurve::Linear(0, 0, 1, 0.5f);

  const auto entries = generator->Regenerate();
  const eng::Mesh& m = *generator->mesh();

  // Line k: centre (0, y, z) and border height hb = H + extra (0 on the last curve).
  struct Line {
    float y, z, hb, v;
  };
  const float chord = std::sqrt(1.5f * 1.5f + 3.0f * 3.0f);
  const Line lines[] = {{0, 0, 1.5f, 0},
                        {-1.5f, 3, 2.0f, chord},
                        {-3, 6, 2.5f, 2 * chord},
                        {-3, 9, 1.0f, 2 * chord + 3},
                        {-3, 12, 1.0f, 2 * chord + 6}};
  ASSERT_EQ(m.vertices.size(), 20u);
  ASSERT_EQ(m.uv.size(), 20u);
  for (int k = 0; k < 5; ++k) {
    const Line& l = lines[k];
    const Vector3 expected[4] = {
        {-4, l.y - 0.75f * l.hb, l.z}, {-2, l.y, l.z}, {2, l.y, l.z}, {4, l.y - 0.5f * l.hb, l.z}};
    const float u[4] = {-1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
      const size_t idx = static_cast<size_t>(4 * k + i);
      const std::string what = "line " + std::to_string(k) + " vertex " + std::to_string(i);
      ExpectNear(m.vertices[idx], expected[i], what);
      EXPECT_NEAR(m.uv[idx].x, u[i], 1e-6f) << what;
      EXPECT_NEAR(m.uv[idx].y, l.v, 1e-4f) << what;
    }
  }

  ASSERT_EQ(m.subMeshCount(), 2);
  // Rows of quads between lines r and r + 1, first vertex 4r.
  const std::vector<uint32_t> piste = {1, 5,  2,  5,  6,  2,  5,  9,  6,  9,  10, 6,
                                       9, 13, 10, 13, 14, 10, 13, 17, 14, 17, 18, 14};
  const std::vector<uint32_t> border = {0,  4,  1,  4,  5,  1,  2,  6,  3,  6,  7,  3,   //
                                        4,  8,  5,  8,  9,  5,  6,  10, 7,  10, 11, 7,   //
                                        8,  12, 9,  12, 13, 9,  10, 14, 11, 14, 15, 11,  //
                                        12, 16, 13, 16, 17, 13, 14, 18, 15, 18, 19, 15};
  EXPECT_EQ(m.GetTriangles(0), piste);
  EXPECT_EQ(m.GetTriangles(1), border);
  EXPECT_EQ(generator->pisteTrianglesCount, 8);

  // Normals are smooth and shared: the piste edge vertex of line 0 leans towards the border.
  ASSERT_EQ(m.normals.size(), 20u);
  EXPECT_LT(m.normals[1].x, 0.0f);
  EXPECT_GT(m.normals[2].x, 0.0f);
  // The descending start is good for a landing, the flat end normal (defaults -1 and 8).
  ASSERT_EQ(m.colors.size(), 20u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.colors[static_cast<size_t>(i)], kGood) << i;
    EXPECT_EQ(m.colors[static_cast<size_t>(16 + i)], kNorm) << i;
  }

  // Handed to the holders, and one combine entry per submesh placed like the filter's object.
  EXPECT_EQ(filter->sharedMesh.get(), &m);
  EXPECT_EQ(collider->sharedMesh(), &m);
  ASSERT_EQ(entries.size(), 2u);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(entries[static_cast<size_t>(s)].mesh, &m);
    EXPECT_EQ(entries[static_cast<size_t>(s)].subMeshIndex, s);
    EXPECT_EQ(entries[static_cast<size_t>(s)].transform, ground->transform().localToWorldMatrix());
  }
}

TEST_F(PisteMeshTest, CountsAndWindingFollowTheSubdivisions) {
  struct Case {
    int joints, S, B, P;
  };
  for (Case c : {Case{2, 1, 1, 1}, Case{2, 5, 0, 1}, Case{3, 4, 2, 3}, Case{6, 20, 3, 6}}) {
    const std::string what = std::to_string(c.joints) + " joints, S " + std::to_string(c.S) + " B " +
                             std::to_string(c.B) + " P " + std::to_string(c.P);
    groundDef().subdivisionsCount = c.S;
    groundDef().borderSubdivisions = c.B;
    groundDef().pisteSubdivisions = c.P;
    // A winding line that turns sideways and climbs back, so that winding is tested off-axis.
    std::vector<Vector3> joints;
    for (int k = 0; k < c.joints; ++k)
      joints.push_back({3.0f * std::sin(k * 1.3f), -4.0f * k + 2.0f * (k % 2), 12.0f * k});
    trajectory->points = StraightLine(joints);
    trajectory->points.front().tangeantOut += Vector3(2, 1, 0);

    generator->Regenerate();
    const eng::Mesh& m = *generator->mesh();
    const size_t C = static_cast<size_t>(c.joints - 1);
    const size_t L = static_cast<size_t>(2 * c.B + c.P + 1);
    EXPECT_EQ(m.vertices.size(), (C * c.S + 1) * L) << what;
    EXPECT_EQ(m.GetTriangles(0).size() / 3, C * c.S * c.P * 2) << what;
    EXPECT_EQ(m.GetTriangles(1).size() / 3, C * c.S * c.B * 4) << what;
    EXPECT_EQ(static_cast<size_t>(generator->pisteTrianglesCount), C * c.S * c.P * 2) << what;
    EXPECT_EQ(m.colors.size(), m.vertices.size()) << what;
    // Every triangle faces up (clockwise seen from above).
    const auto all = m.triangles();
    for (size_t t = 0; t < all.size(); t += 3) {
      const Vector3 &a = m.vertices[all[t]], &b = m.vertices[all[t + 1]], &d = m.vertices[all[t + 2]];
      ASSERT_GT(eng::Vec3::Cross(b - a, d - a).y, 0.0f) << what << ", triangle " << t / 3;
    }
  }
}

TEST_F(PisteMeshTest, CrossSectionSpreadsItsVerticesEvenly) {
  groundDef().borderSubdivisions = 2;
  groundDef().pisteSubdivisions = 3;
  groundDef().pisteWidth = 6;
  groundDef().borderWidth = 4;
  groundDef().borderCurveLeft = eng::AnimationCurve();  // an empty curve reads 0: full drop
  trajectory->points = StraightLine({{0, 0, 0}, {0, 0, 10}});
  generator->Regenerate();
  const eng::Mesh& m = *generator->mesh();
  // 2B + P + 1 = 8 per line: left border, piste (edges included), right border.
  const float x[8] = {-7, -5, -3, -1, 1, 3, 5, 7};
  const float u[8] = {-1, -0.5f, 0, 1 / 3.f, 2 / 3.f, 1, 0.5f, 0};
  const float drop[8] = {1, 1, 0, 0, 0, 0, 0.5f, 1};
  for (int i = 0; i < 8; ++i) {
    ExpectNear(m.vertices[static_cast<size_t>(i)], {x[i], -drop[i], 0}, "vertex " + std::to_string(i));
    EXPECT_NEAR(m.uv[static_cast<size_t>(i)].x, u[i], 1e-6f) << i;
  }
}

TEST_F(PisteMeshTest, ExtraBorderHeightRampsAlongAllButTheLastCurve) {
  groundDef().subdivisionsCount = 4;
  groundDef().borderCurveRight = eng::AnimationCurve::Linear(0, 0, 1, 1);
  auto rightDrops = [&] {
    std::vector<float> drops;
    const eng::Mesh& m = *generator->mesh();
    for (size_t k = 3; k < m.vertices.size(); k += 4) drops.push_back(m.vertices[k - 1].y - m.vertices[k].y);
    return drops;
  };
  // One curve: it is the last, so addHeight is ignored.
  trajectory->points = StraightLine({{0, 0, 0}, {0, -2, 8}}, {3, 5});
  generator->Regenerate();
  for (float d : rightDrops()) EXPECT_NEAR(d, 1.0f, 1e-5f);

  // Two curves: 3 -> 5 over the first, then nothing; the joint line belongs to the first.
  trajectory->points = StraightLine({{0, 0, 0}, {0, -2, 8}, {0, -4, 16}}, {3, 5, 9});
  generator->Regenerate();
  const std::vector<float> expected = {4, 4.5f, 5, 5.5f, 6, 1, 1, 1, 1};
  const auto drops = rightDrops();
  ASSERT_EQ(drops.size(), expected.size());
  for (size_t k = 0; k < drops.size(); ++k) EXPECT_NEAR(drops[k], expected[k], 1e-5f) << k;
}

TEST_F(PisteMeshTest, VCountsTravelledDistanceFromTheGeneratorOrigin) {
  // The trajectory sits on another object: centres are brought into the generator's frame.
  auto* lineObject = eng::GameObject::Create("Line", &section->transform());
  lineObject->transform().set_localPosition({0, 3, 4});
  auto* line = lineObject->AddComponent<Trajectory>();
  line->points = StraightLine({{0, 0, 0}, {0, 0, 6}, {0, -8, 12}});
  generator->trajectory = line;
  groundDef().subdivisionsCount = 2;
  generator->Regenerate();
  const eng::Mesh& m = *generator->mesh();
  // First centre (0, 3, 4) is 5 from the origin; then chords of 3, 3, 5 and 5.
  const float v[5] = {5, 8, 11, 16, 21};
  ASSERT_EQ(m.vertices.size(), 20u);
  for (size_t k = 0; k < 5; ++k) {
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(m.uv[4 * k + i].y, v[k], 1e-4f) << k;
    ExpectNear(m.vertices[4 * k + 1] + Vector3(2, 0, 0),
               lineObject->transform().TransformPoint(
                   eng::Vec3::Lerp(line->points[k / 2].point, line->points[(k + 1) / 2].point, 0.5f * (k % 2))),
               "centre " + std::to_string(k));
  }
}

TEST_F(PisteMeshTest, VertexColoursFollowTheLandingRule) {
  def->player.perfectAngleThreshold = -1;
  def->player.loseAngleThreshold = 8;
  groundDef().subdivisionsCount = 3;
  struct Case {
    float slope;  // degrees, positive climbing along +Z
    float yaw;    // the section may face anywhere
    eng::Color expected;
  };
  for (Case c : {Case{0, 0, kNorm}, Case{-0.5f, 0, kNorm}, Case{-10, 0, kGood}, Case{-40, 0, kGood}, Case{5, 0, kNorm},
                 Case{15, 0, kBad}, Case{-10, 90, kGood}, Case{15, -135, kBad}, Case{0, 180, kNorm}}) {
    const float a = c.slope * eng::Mathf::Deg2Rad;
    trajectory->points = StraightLine({{0, 0, 0}, {0, 20 * std::sin(a), 20 * std::cos(a)}});
    ground->transform().set_rotation(eng::Quat::Euler(0, c.yaw, 0));
    generator->Regenerate();
    const eng::Mesh& m = *generator->mesh();
    for (size_t k = 0; k < m.colors.size(); ++k)
      ASSERT_EQ(m.colors[k], c.expected) << "slope " << c.slope << " yaw " << c.yaw << " vertex " << k;
  }
}

TEST_F(PisteMeshTest, RayCastsTellThePisteFromTheBorders) {
  groundDef().borderSubdivisions = 2;
  groundDef().pisteSubdivisions = 3;
  trajectory->points = StraightLine({{0, 0, 0}, {0, -5, 20}, {0, -8, 40}});
  generator->Regenerate();
  EXPECT_TRUE(generator->IsOnPiste(generator->pisteTrianglesCount - 1));
  EXPECT_FALSE(generator->IsOnPiste(generator->pisteTrianglesCount));
  EXPECT_FALSE(generator->IsOnPiste(-1));

  struct Probe {
    float x, z;
    bool onPiste;
  };
  for (Probe p : {Probe{0, 5, true}, Probe{1.9f, 30, true}, Probe{-1.9f, 12, true}, Probe{-3, 5, false},
                  Probe{3.5f, 33, false}}) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({p.x, 100, p.z}, {0, -1, 0}, hit, 150)) << p.x << ", " << p.z;
    EXPECT_EQ(hit.collider.get(), collider);
    EXPECT_EQ(generator->IsOnPiste(hit.triangleIndex), p.onPiste) << p.x << ", " << p.z;
  }
}

TEST_F(PisteMeshTest, RegenerateReplacesTheMesh) {
  trajectory->points = StraightLine({{0, 0, 0}, {0, -5, 20}});
  generator->Regenerate();
  eng::ObjectRef<eng::Mesh> first(generator->mesh());
  ASSERT_TRUE(first);
  groundDef().pisteSubdivisions = 4;
  generator->Regenerate();
  EXPECT_FALSE(first);  // the old mesh is gone, nobody holds it
  ASSERT_NE(generator->mesh(), nullptr);
  EXPECT_EQ(filter->sharedMesh.get(), generator->mesh());
  EXPECT_EQ(collider->sharedMesh(), generator->mesh());
  EXPECT_EQ(generator->pisteTrianglesCount, 2 * 4 * 2);
  // The collider was rebuilt from the new mesh: x = 1.5 is in its fourth piste column
  // (triangles 6 and 7), where the old mesh had its first (0 and 1).
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({1.5f, 100, 5}, {0, -1, 0}, hit, 150));
  EXPECT_GE(hit.triangleIndex, 6);
  EXPECT_LE(hit.triangleIndex, 7);
}

TEST_F(PisteMeshTest, WithoutTwoJointsOrUsableSettingsNothingChanges) {
  trajectory->points = StraightLine({{0, 0, 0}, {0, -5, 20}});
  generator->Regenerate();
  eng::Mesh* before = generator->mesh();
  const int count = generator->pisteTrianglesCount;

  trajectory->points.resize(1);
  try {
    generator->Regenerate();
    ADD_FAILURE() << "expected Invalid curve index";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid curve index");
  }
  trajectory->points.clear();
  EXPECT_THROW(generator->Regenerate(), std::out_of_range);

  trajectory->points = StraightLine({{0, 0, 0}, {0, -5, 20}});
  eng::LogCapture log;
  struct Bad {
    int S, B, P;
  };
  for (Bad b : {Bad{0, 1, 1}, Bad{2, -1, 1}, Bad{2, 1, 0}, Bad{1 << 30, 1 << 30, 1 << 30}}) {
    groundDef().subdivisionsCount = b.S;
    groundDef().borderSubdivisions = b.B;
    groundDef().pisteSubdivisions = b.P;
    EXPECT_TRUE(generator->Regenerate().empty());
  }
  EXPECT_EQ(log.Count(eng::LogType::Error), 4);
  EXPECT_TRUE(log.Contains("give more vertices than a mesh can index"));
  EXPECT_TRUE(log.Contains("TrajectoryMeshGenerator on Ground: groundDef needs subdivisionsCount >= 1"));

  generator->trajectory = nullptr;
  EXPECT_TRUE(generator->Regenerate().empty());
  EXPECT_TRUE(log.Contains("no trajectory set"));

  EXPECT_EQ(generator->mesh(), before);
  EXPECT_EQ(filter->sharedMesh.get(), before);
  EXPECT_EQ(collider->sharedMesh(), before);
  EXPECT_EQ(generator->pisteTrianglesCount, count);
}

TEST_F(PisteMeshTest, HoldersAreOptional) {
  trajectory->points = StraightLine({{0, 0, 0}, {0, -5, 20}});
  ground->transform().set_position({0, 0, 50});
  generator->meshFilter = nullptr;
  generator->collider = nullptr;
  const auto entries = generator->Regenerate();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].mesh, generator->mesh());
  // Placed by the generator's own object when there is no filter.
  EXPECT_EQ(entries[1].transform, ground->transform().localToWorldMatrix());
  EXPECT_EQ(filter->sharedMesh.get(), nullptr);
  EXPECT_EQ(collider->sharedMesh(), nullptr);
}

}  // namespace

/*
 * Runs mesh colliders in small worlds and checks them from outside, by ray casts, ball motion and
 * captured log messages. The helpers put each ground mesh on the "ground" layer and probe its
 * height with a downward ray on that layer alone, so balls do not disturb the result. The tests
 * cover smooth rolling over internal edges, unusable meshes, rebuilding after a change, triangle
 * numbering and object scale.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/testing/physics_scene.h"
#include "engine/physics/testing/strip_mesh.h"

using namespace eng;
using eng::testing::MakeBall;

namespace {
constexpr float kDt = 0.01f;

// The layer is set before the collider is added, and the mesh last, so assigning it goes through
// the setter's refresh.
MeshCollider* MakeGround(Mesh* mesh, const char* name = "CombinedMesh") {
  GameObject* go = GameObject::Create(name);
  go->set_layer(LayerMask::NameToLayer("ground"));
  auto* mc = go->AddComponent<MeshCollider>();
  mc->set_sharedMesh(mesh);
  return mc;
}

// A square of side 2·half at height y, facing up, as two triangles.
void FillQuad(Mesh& m, float y, float half = 1.0f) {
  m.Clear();
  m.vertices = {{-half, y, -half}, {half, y, -half}, {-half, y, half}, {half, y, half}};
  // From corner 0 the first triangle goes along +z, then +x; z cross x is +y, so the face looks
  // up. The second has the same winding.
  m.SetTriangles({0, 2, 1, 1, 2, 3}, 0);
}

// The ray covers heights 100 down to -50. A miss gives NAN, which fails every EXPECT_NEAR, so a
// missing ground cannot pass for height 0.
float GroundY(float x, float z) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 100, z}, {0, -1, 0}, 150, LayerMask::GetMask("ground"), hit)) return NAN;
  return hit.point.y;
}
}  // namespace

TEST(MeshCollider, SphereSlidesAlongACurvedSlopedStripWithoutEdgeKicksAndFallsOffItsEnd) {
  // Along the strip's middle edge line it crosses a vertex shared by six triangles every metre;
  // between lines it crosses edges only.
  for (float lateral : {0.0f, 1.0f}) {
    World world;
    const eng::testing::Strip strip = eng::testing::MakeStrip({});
    MakeGround(strip.mesh.get());
    const float speed = 20.0f, r = 0.5f;
    size_t row = 2;
    // The heading turned a quarter to the side: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right(strip.forward[row].z, 0, -strip.forward[row].x);
    // A ball touching a slope has its centre r / cos(slope) straight above the surface, not r, so
    // it starts in contact instead of overlapping.
    Rigidbody* ball =
        MakeBall("Rider", strip.center[row] + right * lateral + Vector3(0, r / std::cos(strip.slope[row]), 0), r);
    ball->set_freezeRotation(true);
    // Started along the ground: a body dropped with level speed on a slope would fly off.
    ball->set_velocity(strip.forward[row] * speed + Vector3(0, -speed * std::tan(strip.slope[row]), 0));
    // Horizontal speed along the strip's heading set every step, vertical speed left to physics.
    struct Rider : Behaviour {
      const eng::testing::Strip* strip;
      size_t* row;
      float speed;
      void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        const Vector3 p = rb->position();
        // Moves on once the ball has passed the plane through the next row's centre, square to
        // that row's heading. The loop allows several rows in one step, and the test body reads
        // the same counter through the pointer.
        while (*row + 1 < strip->center.size() && glm::dot(p - strip->center[*row + 1], strip->forward[*row + 1]) > 0)
          ++*row;
        const Vector3 f = strip->forward[*row];
        rb->set_velocity({f.x * speed, rb->velocity().y, f.z * speed});
      }
    };
    auto* rider = ball->gameObject().AddComponent<Rider>();
    rider->strip = &strip;
    rider->row = &row;
    rider->speed = speed;

    const size_t lastRow = strip.center.size() - 1;
    float worstKick = -INFINITY, worstGap = 0;
    int onStripSteps = 0;
    for (int step = 0; step < 2000; ++step) {  // 20 s
      world.Tick(kDt);
      // Skipped steps still tick the world, so the ball can go on to fall off the end for the last
      // checks.
      if (row + 2 >= lastRow) continue;  // the end: falling off is expected
      ++onStripSteps;
      RaycastHit hit;
      const Vector3 p = ball->position(), v = ball->velocity();
      ASSERT_TRUE(Physics::Raycast(p, {0, -1, 0}, 10, LayerMask::GetMask("ground"), hit))
          << lateral << ": left the strip at step " << step;
      // Vertical speed beyond what keeps the ball on the face below it is a kick from an edge
      // (about 2 m/s without the edge correction, on the edge line).
      const float follow = -(v.x * hit.normal.x + v.z * hit.normal.z) / hit.normal.y;
      // follow is the vertical speed that solves v·n = 0, motion within the face. On flat ground
      // it is 0; on a face falling 1 m per metre a ball moving at 20 m/s has follow -20, so a v.y
      // of -19 counts as a kick of 1.
      worstKick = std::max(worstKick, v.y - follow);
      // Measured straight down, the centre of a touching ball is r / normal.y from the face, so
      // the difference is the air below it.
      worstGap = std::max(worstGap, hit.distance - r / hit.normal.y);
    }
    // Without a minimum number of measured steps, the limits below could pass on a run that hardly
    // touched the strip.
    EXPECT_GT(onStripSteps, 1500) << lateral << ": the run covers most of the strip";
    EXPECT_LT(worstKick, 0.5f) << lateral << ": m/s upwards beyond the ground's own slope";
    EXPECT_LT(worstGap, 0.05f) << lateral << ": m above the ground";
    EXPECT_EQ(row, lastRow) << lateral << ": it reached the end";
    EXPECT_LT(ball->position().y, strip.center[lastRow].y - 5.0f) << lateral << ": and fell off";
  }
}

// The ball starts above the spot where a valid triangle would have caught it, and must fall
// through.
TEST(MeshCollider, EmptyOrDegenerateMeshWarnsOnceAndCollidesWithNothing) {
  struct Case {
    const char* what;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    const char* warning;
  };
  const Case cases[] = {
      {"empty",
       {},
       {},
       "MeshCollider on \"Ground\": mesh \"Bad\" has no triangles; the collider collides with nothing"},
      {"collinear",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       {0, 1, 2},
       "MeshCollider on \"Ground\": mesh \"Bad\" has only degenerate or out-of-range triangles (1); the collider "
       "collides with nothing"},
      {"repeated corner",
       {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
       {0, 0, 2, 1, 1, 1},
       "degenerate or out-of-range triangles (2)"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Debug::SetStderrEnabled(false);
    World world;
    Mesh mesh("Bad");
    mesh.vertices = c.vertices;
    mesh.SetTriangles(c.triangles, 0);
    MakeGround(&mesh, "Ground");
    Rigidbody* ball = MakeBall("Ball", {0.2f, 1, 0.2f});
    // One second of free fall is about 4.9 m, which takes the ball from height 1 well past -1.
    world.Run(100, kDt);
    EXPECT_LT(ball->position().y, -1.0f) << c.what << ": fell through";
    // The world ran 100 steps, so a single warning also shows that the failed build is not
    // repeated at each step.
    EXPECT_EQ(log.Count(LogType::Warning), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.warning)) << c.what;
    Debug::SetStderrEnabled(true);
  }
}

TEST(MeshCollider, ReassigningOrChangingTheMeshRebuildsTheShape) {
  World world;
  Mesh a("A"), b("B");
  FillQuad(a, 0);
  FillQuad(b, -3);
  MeshCollider* mc = MakeGround(&a);
  // No step has run yet: assigning a mesh takes effect at once, here and in the two checks that
  // follow.
  EXPECT_NEAR(GroundY(0.5f, 0.5f), 0.0f, 1e-4f);
  mc->set_sharedMesh(nullptr);  // cleared: nothing to hit
  EXPECT_TRUE(std::isnan(GroundY(0.5f, 0.5f)));
  mc->set_sharedMesh(&b);
  EXPECT_NEAR(GroundY(0.5f, 0.5f), -3.0f, 1e-4f);

  // Edited in place: built again at the next step.
  for (auto& v : b.vertices) v.y = 2;
  b.MarkChanged();
  // An edit in place calls nothing on the collider; the step compares the mesh version and
  // rebuilds.
  world.Tick(kDt);
  EXPECT_NEAR(GroundY(0.5f, 0.5f), 2.0f, 1e-4f);

  // A destroyed mesh leaves nothing behind.
  {
    auto c = std::make_unique<Mesh>("C");
    FillQuad(*c, 5);
    mc->set_sharedMesh(c.get());
    EXPECT_NEAR(GroundY(0.5f, 0.5f), 5.0f, 1e-4f);
  }
  // The mesh died at the end of the block, so the reference reads as null and the step rebuilds to
  // no shape.
  world.Tick(kDt);
  EXPECT_TRUE(std::isnan(GroundY(0.5f, 0.5f)));
}

TEST(MeshCollider, HitsReportTheMeshTriangleAndOnlyFrontFaces) {
  World world;
  Mesh m("Steps");
  // Triangle 0 is degenerate (dropped), 1 and 2 make a square facing up, 3 faces down.
  m.vertices = {{0, 0, 0},  {1, 0, 0}, {2, 0, 0},  {-1, 0, -1}, {1, 0, -1},
                {-1, 0, 1}, {1, 0, 1}, {5, 0, -1}, {7, 0, -1},  {5, 0, 1}};
  m.SetTriangles({0, 1, 2, 3, 5, 4, 4, 5, 6, 7, 8, 9}, 0);
  MakeGround(&m);
  const int ground = LayerMask::GetMask("ground");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-0.5f, 5, -0.5f}, {0, -1, 0}, 10, ground, hit));
  // The index counts the dropped triangle 0, so it still fits the mesh's own triangle list.
  EXPECT_EQ(hit.triangleIndex, 1);
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, 10, ground, hit));
  EXPECT_EQ(hit.triangleIndex, 2);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({0.5f, -5, 0.5f}, {0, 1, 0}, 10, ground)) << "from below: a back face";
  EXPECT_FALSE(Physics::Raycast({5.5f, 5, -0.5f}, {0, -1, 0}, 10, ground)) << "a face turned down";
  ASSERT_TRUE(Physics::Raycast({5.5f, -5, -0.5f}, {0, 1, 0}, 10, ground, hit));
  EXPECT_EQ(hit.triangleIndex, 3);
}

TEST(MeshCollider, TheObjectsScaleAppliesMirroredOrNot) {
  // A negative scale along one axis reverses the winding, which would turn the faces down and make
  // the rays from above miss.
  for (float zScale : {3.0f, -3.0f}) {
    World world;
    Mesh m("Quad");
    FillQuad(m, 1);
    MeshCollider* mc = MakeGround(&m);
    mc->transform().set_localScale({2, 0.5f, zScale});
    mc->transform().set_position({0, 1, 0});
    world.Tick(kDt);
    // The height is 1 * 0.5 + 1 = 1.5. The quad reaches 2 in x and 3 in z, so (1.8, 2.5) is on it
    // and x = 2.2 is off.
    EXPECT_NEAR(GroundY(1.8f, 2.5f), 1.5f, 1e-4f) << zScale << ": faces still up, stretched";
    EXPECT_TRUE(std::isnan(GroundY(2.2f, 0))) << zScale;
  }
}

/*
 * Checks the built demo scene three ways: by running the world and comparing positions, by reading
 * the slope mesh directly, and by drawing frames and sampling pixels. Objects are looked up by the
 * names the builder gives them, so renaming one there breaks these tests.
 */
#include "engine/render/demo/demo_scene_3d.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/demo/demo_slope.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_test_world.h"
#include "engine/render/trail_renderer.h"

namespace eng {
namespace {

Transform* Find(World& world, const char* path) {
  GameObject* root = world.scene().FindRoot("Demo3D");
  return root ? root->transform().Find(path) : nullptr;
}

TEST(DemoScene3DTest, BallRollsDownWithItsTrailAndSprayHeadless) {
  World world;
  BuildDemoScene3D(world);
  Transform* ball = Find(world, "Ball");
  ASSERT_NE(ball, nullptr);
  Vector3 start = ball->position();
  // The ball moves 14 units a second along z, so gaining 20 takes about 1.43 seconds; the 120
  // frames have to advance about 0.012 seconds each for the check below to hold.
  world.Run(120);
  Vector3 now = ball->position();
  EXPECT_GT(now.z, start.z + 20.0f);
  EXPECT_LT(now.y, start.y - 5.0f);
  Transform* fx = Find(world, "BallFx");
  ASSERT_NE(fx, nullptr);
  EXPECT_GT(fx->gameObject().GetComponent<TrailRenderer>()->positionCount(), 5);
  EXPECT_GT(fx->gameObject().GetComponent<ParticleSystem>()->particleCount(), 10);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  Vector3 v = cam->WorldToViewportPoint(now);
  EXPECT_GT(v.z, 0.0f);
  EXPECT_GT(v.x, 0.2f);
  EXPECT_LT(v.x, 0.8f);
  EXPECT_GT(v.y, 0.1f);
  EXPECT_LT(v.y, 0.9f);
}

TEST(DemoScene3DTest, SlopeCarriesAllThreeSlopeClassesOnItsPiste) {
  demo::DemoSlope slope;
  auto mesh = slope.BuildMesh();
  ASSERT_EQ(mesh->subMeshCount(), 2);
  int good = 0, normal = 0, bad = 0;
  // Walking the indices counts a shared vertex once per triangle corner. Every corner must carry
  // exactly one of the three class colours for the sum to equal the index count.
  for (uint32_t i : mesh->GetTriangles(0)) {
    const Color& c = mesh->colors[i];
    good += c == Color(1, 0, 0);
    normal += c == Color(0, 1, 0);
    bad += c == Color(0, 0, 1);
  }
  EXPECT_GT(good, 0);
  EXPECT_GT(normal, 0);
  EXPECT_GT(bad, 0);
  EXPECT_EQ(good + normal + bad, static_cast<int>(mesh->GetTriangles(0).size()));
  // The piste faces up everywhere.
  for (uint32_t i : mesh->GetTriangles(0)) EXPECT_GT(mesh->normals[i].y, 0.5f);
}

TEST(DemoScene3DTest, DrawsSkyAboveAndTheBallWhereTheCameraSeesIt) {
  testing::GLWorld g(108, 192);
  ASSERT_NE(g.rs, nullptr);
  BuildDemoScene3D(g.world);
  for (int i = 0; i < 30; ++i) g.Frame();
  EXPECT_GT(g.rs->stats().drawCalls, 50);
  EXPECT_GT(g.rs->stats().renderersCulled, 0);
  Color32 sky = g.Pixel(54, 190);
  EXPECT_GT(sky.b, sky.r + 40);  // deep blue at the zenith side of the gradient
  // The ball's centre is projected to a pixel, so the sample follows it wherever the camera has
  // settled.
  Vector3 s = Camera::main()->WorldToScreenPoint(Find(g.world, "Ball")->position());
  Color32 ball = g.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  EXPECT_GT(ball.r, ball.g + 40);  // orange
  EXPECT_GT(ball.g, ball.b);
}

}  // namespace
}  // namespace eng

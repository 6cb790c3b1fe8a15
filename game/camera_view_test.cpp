// What the menu and race cameras show on the shipped game scene: nothing stands between the
// camera and the rider, in portrait and landscape windows, on both spawn sides of the start, at
// rest on the menu, all through the move from the menu to the race, and while racing. Objects
// are measured by rasterising the scene's meshes into an object-id picture (no GPU needed).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/physics/layer_mask.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/view_coverage.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Share of the picture one object may cover in front of the rider: a pole at the edge of the
// picture, a coin flying by; a tree trunk across the view is many times this.
constexpr float kMaxInFront = 0.03f;
// Within this of the camera an object is flown through (or nearly).
constexpr float kNear = 3.0f;
// What may hide part of the rider for a moment: a coin or a target it is about to take.
constexpr float kMaxRiderHidden = 0.35f;
// The rider as the camera comes around it: well in view, never filling it.
constexpr float kMaxRider = 0.2f;

struct ViewCase {
  int w, h;
  int seed;  // the world seed: 1 spawns the rider right of the centre line, 3 left of it
};

std::string PathOf(const eng::GameObject& go) {
  std::string path = go.name();
  for (const eng::Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool Under(const eng::Transform* t, const eng::Transform& root) {
  for (; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

struct CameraView : ::testing::TestWithParam<ViewCase> {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  eng::InputSystem* input = nullptr;
  GameScene scene;
  int groundLayer = 0, waterLayer = 0;

  void SetUp() override {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(
        eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = static_cast<uint32_t>(GetParam().seed)});
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(GetParam().w, GetParam().h);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    ASSERT_TRUE(scene.core && scene.app) << why;
    groundLayer = eng::LayerMask::NameToLayer("ground");
    waterLayer = eng::LayerMask::NameToLayer("Water");
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }

  // What the picture shows now, ground and water aside: how much of the rider is hidden and
  // shows, and the largest share of one other object nearer the camera than `depth` (the
  // rider's near side when negative).
  struct Seen {
    float riderShown = 0, riderHidden = 0, inFront = 0;
    std::string blocker;
  };
  Seen Look(float depth) {
    Seen s;
    eng::Camera* cam = eng::Camera::main();
    Player* rider = scene.core->CurrentPlayer();
    if (!cam || !rider) {
      ADD_FAILURE() << "no camera or no rider";
      return s;
    }
    eng::ViewCoverageOptions options;
    options.subject = &rider->transform();
    const eng::Vector3 toRider = rider->transform().position() - cam->transform().position();
    const eng::Vector3 forward = cam->transform().rotation() * eng::Vector3(0, 0, 1);
    options.nearerThan = depth > 0 ? depth : std::max(0.5f, glm::dot(toRider, forward) - 1.5f);
    const eng::ViewCoverageResult res = eng::MeasureViewCoverage(*cam, options);
    s.riderShown = static_cast<float>(res.subjectShown) / static_cast<float>(res.pixels.size());
    s.riderHidden = res.subjectHidden();
    for (const eng::ViewCoverage& c : res.objects) {
      const eng::GameObject& go = c.renderer->gameObject();
      if (go.layer() == groundLayer || go.layer() == waterLayer || Under(&go.transform(), rider->transform())) continue;
      if (c.shareNearer > s.inFront) {
        s.inFront = c.shareNearer;
        s.blocker = PathOf(go);
      }
    }
    return s;
  }
  std::string Where() const {
    return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ", seed " +
           std::to_string(GetParam().seed);
  }
};

TEST_P(CameraView, NothingStandsBetweenTheCameraAndTheRiderOnTheMenuThroughTheBlendAndRacing) {
  Tick(60);
  // The menu is a still picture: nothing at all in front of the rider.
  const Seen menu = Look(-1);
  std::printf("menu %s: rider %.1f %% of the picture, %.1f %% of it hidden; largest in front %.1f %% (%s)\n",
              Where().c_str(), menu.riderShown * 100, menu.riderHidden * 100, menu.inFront * 100, menu.blocker.c_str());
  EXPECT_LE(menu.inFront, kMaxInFront) << menu.blocker << " covers the menu's picture, " << Where();
  EXPECT_GT(menu.riderShown, 0.01f) << "the menu shows the rider, " << Where();
  EXPECT_LE(menu.riderHidden, 0.02f) << Where();

  // The bot presses play and rides; the blend and the race are measured frame by frame: the
  // rider stays in view, the camera never fills with the rider nor flies through an object.
  RaceBot* bot = AddAutoplayBot(*input, scene);
  ASSERT_NE(bot, nullptr);
  Player* rider = scene.core->CurrentPlayer();
  ASSERT_NE(rider, nullptr);
  const float startZ = rider->transform().position().z;
  float worstShown = 0, worstHidden = 0, worstNear = 0;
  std::string hiddenAt, nearAt;
  for (int i = 0; i < 60 * 12; ++i) {
    Tick(1);
    if (scene.core->CurrentPlayer() != rider) break;  // a race ended and the next is building
    const Seen s = Look(kNear);
    worstShown = std::max(worstShown, s.riderShown);
    if (s.riderHidden > worstHidden) {
      worstHidden = s.riderHidden;
      hiddenAt = "frame " + std::to_string(i);
    }
    if (s.inFront > worstNear) {
      worstNear = s.inFront;
      nearAt = s.blocker + " at frame " + std::to_string(i);
    }
  }
  std::printf("race %s: rider at most %.1f %% of the picture and %.1f %% hidden (%s); nearest object %.1f %% (%s)\n",
              Where().c_str(), worstShown * 100, worstHidden * 100, hiddenAt.c_str(), worstNear * 100, nearAt.c_str());
  EXPECT_GT(rider->transform().position().z, startZ + 50) << "the bot rode the race";
  EXPECT_LE(worstShown, kMaxRider) << "the camera comes into the rider, " << Where();
  EXPECT_LE(worstHidden, kMaxRiderHidden) << hiddenAt << ", " << Where();
  EXPECT_LE(worstNear, kMaxInFront) << nearAt << " fills the view at the camera, " << Where();
}

INSTANTIATE_TEST_SUITE_P(Shipped, CameraView,
                         ::testing::Values(ViewCase{540, 960, 1}, ViewCase{540, 960, 3}, ViewCase{1280, 720, 1},
                                           ViewCase{1280, 720, 3}),
                         [](const ::testing::TestParamInfo<ViewCase>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h) + "_seed" +
                                  std::to_string(i.param.seed);
                         });

}  // namespace

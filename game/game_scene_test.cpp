// The game scene as the binary builds it, in process and headless.
#include "game/game_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/controller/app_settings.h"
#include "defs/progression_def.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/serial/resources.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/autoplay_input.h"
#include "game/bot/race_bot.h"
#include "game/focus_pause.h"
#include "match/core_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/character_skin.h"
#include "toolkit/camera_rig/virtual_camera.h"
#include "toolkit/fx/fx.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/root/ui_root_controller.h"

namespace {

// One simulated frame; 60 ticks make a second of game time, whatever the real time taken.
constexpr float kFrame = 1.0f / 60.0f;

struct GameSceneTest : ::testing::Test {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  eng::InputSystem* input = nullptr;
  GameScene scene;

  bool offlineAudio = false;  // mix the game's sound on this thread, to measure it

  void SetUp() override {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 11});
    if (offlineAudio)
      world->GetOrAddSystem<eng::AudioSystem>(eng::AudioConfig{.output = eng::AudioOutputMode::Offline});
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    ASSERT_TRUE(scene.core && scene.app && scene.uiRoot && scene.upgrades) << why;
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  RaceBot* AddBot() { return AddAutoplayBot(*input, scene); }
  bool In(const GameStateType& s) const { return scene.core->GameStateMachine.CurrentState() == &s; }
};

TEST_F(GameSceneTest, OpensOnTheMainMenuWithTheLevelBuiltBehindAndIdlesWithoutAllocating) {
  Tick(30);
  EXPECT_TRUE(In(scene.core->GS_WARMUP));
  EXPECT_TRUE(scene.uiRoot->mainMenu->gameObject().activeInHierarchy());
  EXPECT_FALSE(scene.uiRoot->coreGame->gameObject().activeInHierarchy());
  Player* rider = scene.core->CurrentPlayer();
  ASSERT_NE(rider, nullptr) << "the rider waits on the start of the level";
  // The rider's statistics come from the upgrade controller above the match's container.
  EXPECT_EQ(rider->GetComponentInParent<UpgradableController>(true), scene.upgrades);
  EXPECT_GT(rider->playerMovement->GetMaxFuel(), 0);
  EXPECT_GT(rider->playerMovement->GetMaxSpeed(), 0);

  // Counting starts after 30 frames, so one-time allocations of the first frames stay out of it.
  eng::testing::AllocationCounter count;
  Tick(60);
  EXPECT_EQ(count.allocations(), 0) << "a steady main-menu frame allocates nothing";
}

TEST_F(GameSceneTest, TheBotPlaysARaceThroughTouchesAndComesBackToTheMenu) {
  RaceBot* bot = AddBot();
  std::vector<RaceReport> reports;
  // The callback holds reports by reference, so it must not fire after the test body has ended.
  bot->onRaceReport = [&](const RaceReport& r) { reports.push_back(r); };
  bool raced = false;
  std::optional<eng::Vector3> viewAtEnd;
  float drift = 0;
  // At most 7200 frames, or 120 seconds of game time; the first report ends the loop early.
  for (int i = 0; i < 60 * 120 && reports.empty(); ++i) {
    world->Tick(kFrame);
    raced = raced || In(scene.core->GS_STARTED);
    // A lost race lets the camera go of the rider: the view stays where it was.
    const eng::Vector3 p = eng::Camera::main()->transform().position();
    // Overwritten on each running frame, so once the race is over it holds the last view of it,
    // from which the drift is measured.
    if (In(scene.core->GS_STARTED)) viewAtEnd = p;
    if (In(scene.core->GS_GAME_OVER) && viewAtEnd) drift = std::max(drift, glm::distance(p, *viewAtEnd));
  }
  // Empty if no running frame was seen, in which case a drift of 0 would prove nothing.
  ASSERT_TRUE(viewAtEnd);
  EXPECT_LT(drift, 1.0f);
  EXPECT_TRUE(raced) << "the play button was pressed by a tap";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GT(reports[0].distance, 0);
  EXPECT_EQ(reports[0].level, 1);
  EXPECT_GT(reports[0].coins, 0) << "the end screen's button paid the distance";
  EXPECT_EQ(reports[0].coins, scene.app->appInventoryController->GetCurrencies())
      << "the bot buys before its next race";
  EXPECT_TRUE(In(scene.core->GS_WARMUP)) << "the next race waits behind the main menu";
  EXPECT_TRUE(scene.uiRoot->mainMenu->gameObject().activeInHierarchy());
}

TEST_F(GameSceneTest, AStrandedRiderLosesAndTheNextRaceWaitsBehindTheMenu) {
  RaceBot* bot = AddBot();
  std::vector<RaceReport> reports;
  bot->onRaceReport = [&](const RaceReport& r) { reports.push_back(r); };
  bool stranded = false;
  for (int i = 0; i < 60 * 30 && reports.empty(); ++i) {
    world->Tick(kFrame);
    // Less fuel than a jump and no speed, on the start line: nothing can move the rider again,
    // so the race is lost as with an empty tank.
    if (!stranded && In(scene.core->GS_STARTED)) {
      // The tank is lowered once; the race must then end by itself within the 30 seconds the loop
      // allows.
      stranded = true;
      scene.core->CurrentPlayer()->playerMovement->set_currentFuel(0.5f);
    }
  }
  ASSERT_TRUE(stranded);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].result, "lost");
  EXPECT_TRUE(In(scene.core->GS_WARMUP));
  EXPECT_TRUE(scene.uiRoot->mainMenu->gameObject().activeInHierarchy());
}

// The menu has its music; a race fades over to the race's, and the next warm-up back.
TEST_F(GameSceneTest, MusicFollowsTheMenuAndTheRace) {
  Tick(30);
  auto* audio = scene.core->transform().root()->Find("Services/Audio");
  ASSERT_NE(audio, nullptr);
  auto* menu = audio->Find("MenuMusic")->gameObject().GetComponent<eng::AudioSource>();
  auto* race = audio->Find("RaceMusic")->gameObject().GetComponent<eng::AudioSource>();
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FALSE(race->isPlaying());
  EXPECT_EQ(menu->outputAudioMixerGroup()->name(), "Music");
  scene.app->Go(scene.app->selectedPlayerLevel);
  Tick(90);  // more than the one-second fade
  EXPECT_TRUE(race->isPlaying());
  EXPECT_FALSE(menu->isPlaying());
}

// Back from the background during a race: the quit confirmation is up and the game paused;
// cancelling it goes on with the race.
TEST_F(GameSceneTest, ComingBackToARaceAsksWhetherToQuit) {
  auto* pause = eng::GameObject::Create("FocusPause")->AddComponent<FocusPause>();
  (void)pause;
  Tick(2);
  scene.app->Go(scene.app->selectedPlayerLevel);
  Tick(10);
  ASSERT_TRUE(In(scene.core->GS_STARTED));
  auto* confirm = scene.uiRoot->transform().Find("ConfirmQuit");
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->gameObject().activeInHierarchy());
  // Focus is lost through the world here, so the test also covers the way the news reaches
  // FocusPause.
  world->NotifyFocus(false);
  Tick(3);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  world->NotifyFocus(true);
  // Frames go on at time scale 0, which lets the popup open while the race stands still.
  Tick(3);
  EXPECT_TRUE(confirm->gameObject().activeInHierarchy()) << "the quit confirmation shows on return";
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "and the race waits";
  confirm->gameObject().GetComponent<UIConfirmPopup>()->Cancel();
  Tick(3);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(In(scene.core->GS_STARTED));
}

// A finger held on the race when the window is lost is taken by the system: the rider never
// gets its release, and the tap that cancels the quit confirmation is the popup's alone.
TEST_F(GameSceneTest, ATouchTheSystemCancelledAndATapOnThePopupNeverReachTheRider) {
  eng::GameObject::Create("FocusPause")->AddComponent<FocusPause>();
  Tick(2);
  scene.app->Go(scene.app->selectedPlayerLevel);
  Tick(10);
  ASSERT_TRUE(In(scene.core->GS_STARTED));
  PlayerMovement* m = scene.core->CurrentPlayer()->playerMovement.get();
  const float fuel = m->currentFuel();
  auto* popup = scene.uiRoot->transform().Find("ConfirmQuit")->gameObject().GetComponent<UIConfirmPopup>();
  auto* cancel = popup->cancelButton->gameObject().GetComponent<eng::RectTransform>();
  // Held, then the window goes: the system takes the finger as the game pauses.
  input->PlayScript(eng::InputScript().Down(0, {540, 600}).CancelAll(5));
  Tick(6);
  world->NotifyFocus(false);
  Tick(3);
  world->NotifyFocus(true);
  Tick(3);
  ASSERT_TRUE(popup->gameObject().activeInHierarchy());
  const auto corners = cancel->GetWorldCorners();
  const eng::Vector3 c = (corners[0] + corners[2]) * 0.5f;
  // The finger taken by the system is lifted somewhere (unheard), the popup is tapped beside
  // its buttons, then on Cancel.
  input->PlayScript(eng::InputScript().Up(0).Tap(2, {100, 1800}).Tap(6, {c.x, c.y}));
  Tick(5);
  EXPECT_TRUE(popup->gameObject().activeInHierarchy());
  Tick(5);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the tap cancelled the popup";
  Tick(30);
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_TRUE(In(scene.core->GS_STARTED));
  EXPECT_EQ(m->currentFuel(), fuel) << "no jump";
  EXPECT_TRUE(m->isGrounded());
  EXPECT_FALSE(m->isDiving());
}

// Every sound of a race, through the real mixer: the rider's own (jump, dive, knock, splash),
// the landings' (Perfect, Bad), the pick-ups' (coin, fuel, boost) and the explosion. With the
// music off, what comes out is the effects alone.
struct GameSoundTest : GameSceneTest {
  GameSoundTest() { offlineAudio = true; }
  float RacePeak(bool sound) {
    AppSettings* settings = AppSettings::Instance();
    EXPECT_NE(settings, nullptr);
    if (!settings) return -1;
    settings->SetMusicEnabled(false);
    settings->SetAudioEnabled(sound);
    auto& audio = *world->GetSystem<eng::AudioSystem>();
    std::vector<float> block(2 * 800);
    float peak = 0;
    auto run = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        world->Tick(kFrame);
        audio.RenderOffline(block.data(), 800);
        for (float x : block) peak = std::max(peak, std::abs(x));
      }
    };
    run(2);
    scene.app->Go(scene.app->selectedPlayerLevel);
    run(10);
    Player* rider = scene.core->CurrentPlayer();
    PlayerMovement* m = rider->playerMovement.get();
    input->PlayScript(eng::InputScript().Tap(0, {540, 600}));  // a jump
    run(20);
    rider->transform().set_position(rider->transform().position() + eng::Vector3(0, 6, 0));
    m->TryDiving(true);  // high enough: a dive
    m->TakeObstacle(false);
    CharacterSkin* skin = rider->character->CurrentSkin();
    skin->PlayParticlePerfectLand();
    skin->PlayParticleBadLand();
    for (const char* fx :
         {"track/objects/fx/collect_coin", "track/objects/fx/collect_fuel", "track/objects/fx/collect_boost"})
      if (eng::GameObject* t = eng::Resources::LoadTemplate(fx))
        Ovix::MoxaToolkit::FX::TryPlayInstance(t->GetComponent<Ovix::MoxaToolkit::FX>(), &rider->transform());
    Ovix::MoxaToolkit::FX::TryPlayInstance(rider->fxExplose.get(), &rider->transform());
    run(30);
    m->GameOverWater();  // the splash and the water effect
    run(90);
    return peak;
  }
};

TEST_F(GameSoundTest, WithSoundOnTheRaceIsHeard) { EXPECT_GT(RacePeak(true), 0.1f); }

TEST_F(GameSoundTest, SoundOffSilencesTheRace) { EXPECT_EQ(RacePeak(false), 0.0f); }

// Flat out in a boost the view widens but stays comfortable, and speed lines stream past; at
// rest the view narrows back and the lines stop.
TEST_F(GameSceneTest, TheRaceViewWidensWithSpeedWithinAComfortableRangeAndShowsSpeedLines) {
  Tick(2);
  scene.app->Go(scene.app->selectedPlayerLevel);
  Tick(10);
  ASSERT_TRUE(In(scene.core->GS_STARTED));
  PlayerMovement* m = scene.core->CurrentPlayer()->playerMovement.get();
  eng::Transform* root = scene.core->transform().root();
  eng::Transform* camNode = root->Find("RaceCam");
  eng::Transform* linesNode = root->Find("Camera/SpeedLines");
  ASSERT_TRUE(camNode && linesNode) << root->gameObject().name();
  auto* raceCam = camNode->gameObject().GetComponent<Ovix::MoxaToolkit::CameraRig::VirtualCamera>();
  auto* lines = linesNode->gameObject().GetComponent<eng::ParticleSystem>();
  ASSERT_TRUE(raceCam && lines);
  EXPECT_FALSE(lines->isPlaying());
  float widest = 0;
  for (int i = 0; i < 180; ++i) {
    m->set_currentSpeed(m->GetMaxSpeedGlobal());
    m->InpulseBoostPerfectPlayer();
    Tick(1);
    widest = std::max(widest, raceCam->fieldOfView);
  }
  EXPECT_GT(widest, 75.0f);
  EXPECT_LE(widest, 85.0f);
  EXPECT_TRUE(lines->isPlaying());
  for (int i = 0; i < 120; ++i) {
    // Out of the boost: a landing while it slows (the first level drops off a kicker) would
    // give it a new one.
    m->isBoostPerfectActive = false;
    m->set_currentSpeed(0);
    Tick(1);
  }
  EXPECT_NEAR(raceCam->fieldOfView, 60.0f, 1.0f);
  EXPECT_FALSE(lines->isPlaying());
}

TEST_F(GameSceneTest, LosingTheWindowPausesTheGameAndComingBackResumesIt) {
  auto* pause = eng::GameObject::Create("FocusPause")->AddComponent<FocusPause>();
  Tick(2);
  eng::Time::set_timeScale(0.5f);  // a slow motion under way
  pause->OnApplicationFocus(false);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // A second loss must not store the 0 now in force, or the return would bring back 0 instead of
  // 0.5.
  pause->OnApplicationFocus(false);
  pause->OnApplicationFocus(true);
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  // A return with no loss before it changes nothing.
  pause->OnApplicationFocus(true);
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
}

}  // namespace

// Once a level has been raced, racing it again allocates nothing: pick-ups, their effects and
// sounds, the counters flying, the saves after each coin, the camera and the interface all run
// on what the first races made. (Those are where pools and buffers reach their size and where a
// first Bad landing or a first new best builds its player or its text.)
TEST_F(GameSceneTest, RacingALevelAgainWithPickUpsAllocatesNothing) {
  constexpr int kWarmRaces = 2;
  constexpr int64_t kLevel = 2;  // coins, fuel and boosts on its sections
  ProgressionDef* prog = scene.core->def->GetProgression();
  ASSERT_NE(prog, nullptr);
  ASSERT_GT(prog->levels.size(), static_cast<size_t>(kLevel));
  prog->levels[kLevel].useSeedForce = true;  // every warm-up of it builds the same layout
  prog->levels[kLevel].seedForce = 5;
  // Coins of the same number of digits all along, so the counters' texts keep their sizes.
  scene.app->appInventoryController->AddCurrencies(5'000'000);
  AddBot();
  Tick(2);
  scene.app->SetLevel(kLevel);

  int races = 0;
  int64_t racingFrames = 0, measured = 0, allocations = 0, pickUps = 0;
  bool wasRacing = false, ended = false;  // the race's end (its report, its analytics) is not a racing frame
  scene.core->onGameWon.Add([&] { ended = true; });
  scene.core->onGameOver.Add([&] { ended = true; });
  for (int i = 0; i < 60 * 240 && races <= kWarmRaces; ++i) {
    const bool racing = In(scene.core->GS_STARTED);
    if (!racing && In(scene.core->GS_WARMUP) && races >= 1 && scene.core->CurrentLevelIdx() != kLevel)
      scene.app->SetLevel(kLevel);  // back to the same level once the first race is over
    const int64_t coinsBefore = scene.app->appInventoryController->GetCurrencies();
    ended = false;
    eng::testing::AllocationCounter count;
    world->Tick(kFrame);
    const bool nowRacing = In(scene.core->GS_STARTED);
    if (races == kWarmRaces && nowRacing && racing && !ended && ++racingFrames > 30) {
      ++measured;
      allocations += count.allocations();
      if (scene.app->appInventoryController->GetCurrencies() != coinsBefore) ++pickUps;
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer build takes routine frames from the heap
      EXPECT_EQ(count.allocations(), 0) << "racing frame " << racingFrames;
#endif
    }
    if (wasRacing && !nowRacing) ++races;
    wasRacing = nowRacing;
  }
  ASSERT_EQ(races, kWarmRaces + 1);
  EXPECT_EQ(scene.core->CurrentLevelIdx(), kLevel);
  EXPECT_GT(measured, 300) << "the race lasted";
  EXPECT_GT(pickUps, 3) << "coins were picked up (and saved) while counted";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(allocations, 0);
#endif
}

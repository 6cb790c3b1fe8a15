/*
 * Builds a complete game in code and lets a test step it by hand. Content owns the definitions;
 * Game's constructor creates the world, registers the component types, loads the resources, then
 * assembles an inactive object tree that it activates once the references are set. Game keeps
 * plain pointers into Content and also writes its own templates there, so the Content has to
 * outlive the Game. After construction a test moves time with Frame or Frames, moves the rider
 * with RideForward and looks up widgets with Find.
 */
#pragma once
// Test and benchmark support: a whole game around the shipped interface, in a real window on
// SDL's offscreen driver: the real match, saved data, upgrades, inventory front, SDK adapter,
// localisation and application controller, with content/ui/screens/interface on the canvas.
// The track is three flat sections without ground, so races are ridden by moving the rider.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ambiance/ambiance_controller.h"
#include "ambiance/register_ambiance.h"
#include "app/controller/app_controller.h"
#include "app/controller/app_settings.h"
#include "app/leaderboard/leaderboard_controller.h"
#include "defs/core_def_provider.h"
#include "engine/animation/animation_components.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_system.h"
#include "engine/serial/resources.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_components.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "profile/zindle/meta_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/register_localization.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/register_pooling.h"
#include "toolkit/ui/register_toolkit_ui.h"
#include "toolkit/ui/ui_sprites.h"
#include "track/level_builder/build_info.h"
#include "ui/achievements/register_ui_achievements.h"
#include "ui/garage/register_ui_garage.h"
#include "ui/hud/register_ui_hud.h"
#include "ui/hud/ui_hud.h"
#include "ui/leaderboard/register_ui_leaderboard.h"
#include "ui/menus/register_ui_menus.h"
#include "ui/merge/register_ui_merge.h"
#include "ui/root/register_ui_root.h"
#include "ui/root/ui_root_controller.h"
#include "ui/saga_map/register_ui_saga_map.h"
#include "ui/tuto_overlay/register_ui_tuto_overlay.h"
#include "ui/widgets/register_ui_widgets.h"
#include "ui/widgets/stars/register_ui_widgets_stars.h"

namespace ui_test {

// Builds the key that ties a rider's value to an upgrade; the id has to match a typeId set in
// Content, such as "fuel".
inline SavedDataTUType Up(const std::string& id) { return SavedDataTUType(SavedDataTUCategory::UPGRADE, id); }

// Definitions: two levels on a three-section track (start 50, middle 40, finish 30 into the
// last), fixed statistics for speed, fuel and income.
struct Content {
  Content() {
    // Each stat gets one cost fewer than it has levels, a price for each step up: speeds 20, 22,
    // 24 go with costs 50 and 60, and fuel 5, 6 with the single cost 80.
    auto table = [](UpgradableStat& s, const char* id, std::vector<int32_t> v, std::vector<int32_t> costs) {
      s.typeId = id;
      s.listStats.push_back({.name = id, .levels = std::move(v)});
      s.costs = std::move(costs);
    };
    table(*speed, "maxSpeed", {20, 22, 24}, {50, 60});
    table(*fuel, "fuel", {5, 6}, {80});
    table(*income, "income", {2, 3}, {100});
    upgrades->listStatsFixe = {speed.get(), fuel.get(), income.get()};
    prog->levels.resize(2);
    // Both levels are set up alike, with one middle section each; the start and final sections,
    // which Game supplies, bring the track to three.
    for (LevelDef& l : prog->levels) {
      l.levelCount = 1;
      l.sectionCount = 1;
      l.upgradePerSkin = set.get();
    }
    def->SetProgression(prog.get());
    def->teams.resize(1);
  }
  // Members are destroyed in reverse order, so a definition goes before the ones it points to: def
  // before prog, prog before set, upgrades before the three stats. Keep that order when adding
  // one. The initialisers also run before the constructor body, which can therefore use them all.
  std::unique_ptr<UpgradableStat> speed = std::make_unique<UpgradableStat>(), fuel = std::make_unique<UpgradableStat>(),
                                  income = std::make_unique<UpgradableStat>();
  std::unique_ptr<UpgradableDef> upgrades = std::make_unique<UpgradableDef>();
  std::unique_ptr<UpgradableWithSkin> set = std::make_unique<UpgradableWithSkin>();
  std::unique_ptr<ProgressionDef> prog = std::make_unique<ProgressionDef>();
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
};

// Has to run before the interface template is loaded, since the components named in it must be
// known by then. A new screen or widget family used by the template needs its registration added
// here.
inline void RegisterAll() {
  eng::RegisterUIComponents();
  eng::RegisterAnimationComponents();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  Ovix::MoxaToolkit::Localization::RegisterLocalization();
  RegisterToolkitUI();
  RegisterUIRoot();
  RegisterUIWidgets();
  RegisterUIWidgetsStars();
  RegisterUISagaMap();
  RegisterUIMenus();
  RegisterUIGarage();
  RegisterUIHud();
  RegisterUITutoOverlay();  // the interface carries the tutorial overlay
  RegisterUIMerge();        // the main menu's bonus ring button and the ring
  RegisterUILeaderboard();
  RegisterUIAchievements();
  Ambiance::RegisterAmbiance();  // the main menu's themes row
}

// Owns one world and everything in it. The world gets the same seed each time, so runs start from
// the same random state. The order of the constructor's steps matters: types before templates,
// templates before the match that uses them, and the wiring before activation.
struct Game {
  // With `window` false the world is headless: the canvases lay out but nothing is drawn.
  Game(const std::filesystem::path& dir, Content& c, int w, int h, bool window = true)
      : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.string(), .headless = !window, .seed = 3})) {
    // Set before the render system is created, because SDL reads the variable when its video
    // starts. A driver already chosen in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterAll();
    if (window) {
      eng::RenderConfig config{w, h, "screens", true, false};
      rs = eng::RenderSystem::Create(*world, config);
    }
    // Applied with or without a window, so a headless run lays the interface out at the same w by
    // h as a drawn one.
    eng::CanvasSystem::Of(*world).SetScreenSizeOverride(eng::Vector2(static_cast<float>(w), static_cast<float>(h)));
    eng::PlatformServices::Of(*world).Configure(eng::PlatformConfig{.language = language});
    LoadUISprites();
    LoadUISprites("ui/saga_map");
    LoadUISprites("ui/thumbnails");
    Ovix::MoxaToolkit::LoadSoundBank();
    Ovix::MoxaToolkit::RegisterMixerAssets(*world);
    sdk = &PublisherSdk::Install<RecordingPublisherSdk>();

    auto* camGo = eng::GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    camGo->transform().set_position({0, 8, -12});
    camera = camGo->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = eng::Color(0.17f, 0.19f, 0.34f, 1.0f);

    auto* root = eng::GameObject::Create("Game");
    root->SetActive(false);  // everything wired before the first Awake
    root->AddComponent<CoreDefProvider>()->coreDef = c.def.get();
    auto* pools = eng::GameObject::Create("Pools", &root->transform());
    pools->AddComponent<Ovix::MoxaToolkit::Pooling::PoolsManager>()->poolsContainer = &pools->transform();
    eng::GameObject::Create("Ambiance", &root->transform())->AddComponent<Ambiance::AmbianceController>();
    eng::GameObject::Create("Zindle", &root->transform())->AddComponent<MetaZindle>();
    // No member keeps this pointer: screens reach the manager through
    // LocalizationManager::Instance(), as UIScreenEnd::ShowReason does.
    auto* loc = eng::GameObject::Create("Localization", &root->transform())
                    ->AddComponent<Ovix::MoxaToolkit::Localization::LocalizationManager>();
    loc->localesList = eng::Resources::Load<Ovix::MoxaToolkit::Localization::LocalesList>("locales/locales");
    // These templates live in this Game's world but are stored in the caller's Content, so a
    // second Game built on the same Content redirects it to its own. Laid end to end, the sections
    // put the finish line at 50 + 40 + 30 = 120, ten short of the track's end at 130.
    c.prog->initialSection = Section_("Start", 50, true);
    c.prog->sections = {Section_("Middle", 40, false)};
    c.prog->finalSection = Section_("Final", 40, false, 30);
    c.def->player.prefab = Player_();

    core = eng::GameObject::Create("Match", &root->transform())->AddComponent<CoreController>();
    core->def = c.def.get();
    core->cam = Child<CamController>(root, "Cam");
    core->scoreController = Child<ScoreController>(root, "Score");
    core->staticDecor = Child<StaticDecor>(root, "Decor");
    core->starsManager = Child<StarsManager>(root, "Stars");
    core->levelBuilder = Child<LevelBuilderMultipleSections>(root, "Builder");
    core->dynamicCont = &eng::GameObject::Create("Dynamic", &root->transform())->transform();

    auto* meta = eng::GameObject::Create("Meta", &root->transform());
    // The upgrades, inventory, settings and application controllers are all given this one
    // instance, so a change made through one of them is seen by the others.
    saved = meta->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    upgrades = root->AddComponent<UpgradableController>();
    upgrades->def = c.upgrades.get();
    upgrades->savedDataController = saved;
    inventory = meta->AddComponent<AppInventoryController>();
    inventory->savedDataController = saved;
    settings = meta->AddComponent<AppSettings>();
    settings->savedDataController = saved;
    app = meta->AddComponent<AppController>();
    app->coreGame = core;
    app->savedDataController = saved;
    app->upgradableController = upgrades;
    app->appInventoryController = inventory;
    leaderboard = meta->AddComponent<LeaderboardController>();
    app->leaderboardController = leaderboard;

    // The interface, as the game scene places it.
    eng::GameObject* tpl = eng::Resources::LoadTemplate("ui/screens/interface");
    // Placed under the inactive root, so the interface's own Awake calls wait too and the match
    // reference below is set before them.
    ui = eng::Instantiate(*tpl, &root->transform());
    rootController = ui->GetComponent<UIRootController>();
    rootController->core = core;
    hud = ui->GetComponent<UIHud>();
    // Activation comes before BindApp and Setup, so both work on components that are already
    // awake.
    root->SetActive(true);
    rootController->BindApp(*app);
    hud->Setup(app);
    world->Tick(1.0f / 60.0f);  // Start: the level is prepared behind the menu
  }
  // Makes a named object under root with one component and returns that component. Called while
  // root is inactive, it leaves the caller time to fill in references.
  template <class T>
  static T* Child(eng::GameObject* root, const char* name) {
    return eng::GameObject::Create(name, &root->transform())->AddComponent<T>();
  }
  // Builds a section template whose End marker, at z = length and 5 lower than the start, tells
  // the builder where the section stops. A negative finish, the default, means no finish line,
  // while 0 would put one at the very start.
  eng::GameObject* Section_(const char* name, float length, bool spawns, float finish = -1) {
    auto* t = eng::GameObject::CreateIn(world->assetScene(), name);
    // Created in the asset scene because it is a template to copy from, not a part of the running
    // track.
    t->AddComponent<Ovix::MoxaToolkit::Pooling::PooledObject>();
    auto* s = t->AddComponent<Section>();
    auto* end = eng::GameObject::Create("End", &t->transform());
    end->transform().set_localPosition({0, -5, length});
    t->AddComponent<BuildInfo>()->endPosition = &end->transform();
    if (spawns) {
      auto* sp = eng::GameObject::Create("Spawn", &t->transform());
      sp->transform().set_localPosition({0, 1, 2});
      sp->AddComponent<SpawnPos>()->teamIdx = 0;
    }
    if (finish >= 0) {
      auto* f = eng::GameObject::Create("Finish", &t->transform());
      f->transform().set_localPosition({0, 0, finish});
      s->FinishLinePosition = &f->transform();
    }
    return t;
  }
  // Builds the rider template. It stays inactive while the components are linked and given their
  // stat ids, so nothing wakes half wired, and is switched on at the end.
  eng::GameObject* Player_() {
    auto* t = eng::GameObject::CreateIn(world->assetScene(), "Rider");
    t->SetActive(false);
    auto* movement = t->AddComponent<PlayerMovement>();
    auto* character = t->AddComponent<Character>();
    character->teamHandler = t->AddComponent<TeamHandler>();
    auto* player = t->AddComponent<Player>();
    player->playerMovement = movement;
    player->character = character;
    movement->fuelValue = {Up("fuel"), "fuel"};
    movement->maxSpeedValue = {Up("maxSpeed"), "maxSpeed"};
    player->incomeValue = {Up("income"), "income"};
    t->SetActive(true);
    return t;
  }

  // Needs a current player: the result of CurrentPlayer() is used unchecked, here and in
  // RideForward.
  PlayerMovement* Movement() const { return core->CurrentPlayer()->playerMovement.get(); }
  // Carries the rider down the piste, as a ride would.
  void RideForward(float metres) {
    eng::Transform& t = core->CurrentPlayer()->transform();
    t.set_position(t.position() + eng::Vector3(0, 0, metres));
    Movement()->GetPositionZ();
  }
  void Frame(float dt = 1.0f / 60.0f) { world->Tick(dt); }
  // Ticks one step at a time instead of once with a large dt, so per-frame code and coroutines run
  // as in play. At the default step, 150 frames make 2.5 seconds.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world->Tick(dt);
  }
  // The path starts below the interface's root object. Gives null both when the path does not
  // exist and when the object there has no T, so a test should check the result.
  template <class T>
  T* Find(const std::string& path) const {
    eng::Transform* t = ui->transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }

  // Read once, in the constructor; setting it on a finished Game does not change the configured
  // language.
  eng::SystemLanguage language = eng::SystemLanguage::English;
  // The one owning member: the pointers below are plain references that Game never deletes, and
  // they must not be used once the world is gone.
  std::unique_ptr<eng::World> world;
  // Stays null when the Game is built without a window.
  eng::RenderSystem* rs = nullptr;
  eng::Camera* camera = nullptr;
  RecordingPublisherSdk* sdk = nullptr;
  CoreController* core = nullptr;
  SavedDataController* saved = nullptr;
  UpgradableController* upgrades = nullptr;
  AppInventoryController* inventory = nullptr;
  AppSettings* settings = nullptr;
  AppController* app = nullptr;
  LeaderboardController* leaderboard = nullptr;
  eng::GameObject* ui = nullptr;
  UIRootController* rootController = nullptr;
  UIHud* hud = nullptr;
};

}  // namespace ui_test

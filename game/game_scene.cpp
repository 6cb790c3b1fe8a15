/*
 * Prepares the world for play in stages: component types are registered, shared content is loaded,
 * then a scene file is built and its main objects are found and tied together. LoadGameScene hands
 * those objects back in a GameScene, which AddAutoplayBot uses to put a bot in the player's place;
 * LoadSandboxScene is the shorter route, needing neither a match core nor an application
 * controller. Registration has to come before either scene loader, since a scene is built from the
 * registered types. Both loaders report failure through a text the caller passes in.
 */
#include "game/game_scene.h"

#include <memory>

#include "ambiance/ambiance_content.h"
#include "ambiance/damageable/register_ambiance_damageable.h"
#include "ambiance/register_ambiance.h"
#include "app/achievements/register_app_achievements.h"
#include "app/controller/app_controller.h"
#include "app/controller/register_app_controller.h"
#include "app/customization/player_skin_controller.h"
#include "app/idle/register_app_idle.h"
#include "app/leaderboard/register_app_leaderboard.h"
#include "app/sinks/register_app_sinks.h"
#include "defs/register_defs.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_io.h"
#include "engine/ui/ui_components.h"
#include "game/bot/autoplay_input.h"
#include "game/bot/race_bot.h"
#include "game/camera_pose_keeper.h"
#include "game/focus_pause.h"
#include "game/game_music.h"
#include "game/sandbox_rider.h"
#include "match/core_controller.h"
#include "match/register_match.h"
#include "profile/leaderboard/register_profile_leaderboard.h"
#include "profile/saved_data/register_profile_saved_data.h"
#include "profile/upgrades/register_profile_upgrades.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/zindle/register_zindle.h"
#include "race/camera/register_race_camera.h"
#include "race/characters/register_race_characters.h"
#include "race/yields/register_race_yields.h"
#include "race/yields/yields_art.h"
#include "rider/movement/register_rider_movement.h"
#include "rider/skin/register_rider_skin.h"
#include "rider/skin/skin_meshes.h"
#include "toolkit/abtests/register_abtests.h"
#include "toolkit/ads/register_ads.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/camera_rig/register_camera_rig.h"
#include "toolkit/damageable/register_toolkit_damageable.h"
#include "toolkit/debug_logs/register_debug_logs.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/localization/register_localization.h"
#include "toolkit/pooling/register_pooling.h"
#include "toolkit/ui/register_toolkit_ui.h"
#include "toolkit/ui/ui_sprites.h"
#include "toolkit/utils/register_toolkit_utils.h"
#include "track/curves/register_track_curves.h"
#include "track/level_builder/register_track_level_builder.h"
#include "track/objects/register_track_objects.h"
#include "track/objects/track_object_art.h"
#include "track/piste_mesh/register_track_piste_mesh.h"
#include "track/sections/register_track_sections.h"
#include "track/sections/track_art.h"
#include "track/terrain/register_track_terrain.h"
#include "ui/achievements/register_ui_achievements.h"
#include "ui/damageable/register_ui_damageable.h"
#include "ui/debug_panel/register_ui_debug_panel.h"
#include "ui/garage/register_ui_garage.h"
#include "ui/hud/register_ui_hud.h"
#include "ui/hud/ui_hud.h"
#include "ui/idle/register_ui_idle.h"
#include "ui/idle/ui_idle_reward_popup.h"
#include "ui/leaderboard/register_ui_leaderboard.h"
#include "ui/menus/register_ui_menus.h"
#include "ui/merge/register_ui_merge.h"
#include "ui/root/register_ui_root.h"
#include "ui/root/ui_root_controller.h"
#include "ui/saga_map/register_ui_saga_map.h"
#include "ui/tuto/register_ui_tuto.h"
#include "ui/tuto_overlay/register_ui_tuto_overlay.h"
#include "ui/widgets/register_ui_widgets.h"
#include "ui/widgets/stars/register_ui_widgets_stars.h"

namespace {
// The rider template, when a core definition names none.
constexpr const char* kFallbackRider = "rider/player";

// Searches the current world's root objects in order and returns the first match in a root's
// hierarchy, or null when no root has one. With two components of the type in a scene, the one
// under the earlier root wins.
template <class T>
T* FindInScene() {
  for (const auto& root : eng::World::Current()->scene().roots())
    if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}
}  // namespace

// Gathers the modules' own registration functions, engine modules first. A new component type used
// by a scene or template needs its registration reached from here, or the loader has no type to
// build it from.
void RegisterGameTypes() {
  eng::RegisterPhysicsComponents();
  eng::RegisterRenderComponents();
  eng::RegisterUIComponents();
  eng::RegisterAnimationComponents();
  eng::RegisterAudioComponents();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  Ovix::MoxaToolkit::RegisterFxTypes();
  Ovix::MoxaToolkit::ABTests::RegisterABTests();
  Ovix::MoxaToolkit::Localization::RegisterLocalization();
  Ovix::MoxaToolkit::RegisterToolkitUtils();
  Ovix::MoxaToolkit::CameraRig::RegisterCameraRigComponents();
  Ovix::MoxaToolkit::Ads::RegisterAds();
  RegisterToolkitUI();
  RegisterDefs();
  RegisterRaceCharacters();
  RegisterMatchComponents();
  RegisterTrackCurves();
  RegisterTrackPisteMesh();
  RegisterTrackSections();
  RegisterTrackLevelBuilder();
  RegisterTrackObjects();
  RegisterRaceYields();
  RegisterRiderMovement();
  RegisterRaceCamera();
  RegisterRiderSkinTypes();
  Ambiance::RegisterAmbiance();
  RegisterProfileSavedData();
  RegisterZindle();
  RegisterProfileUpgrades();
  RegisterAppController();
  RegisterAppIdle();
  RegisterAppSinks();
  RegisterProfileLeaderboard();
  RegisterAppLeaderboard();
  RegisterAppAchievements();
  RegisterUIRoot();
  RegisterUIWidgets();
  RegisterUIWidgetsStars();
  RegisterUIHud();
  RegisterUISagaMap();
  RegisterUIMenus();
  RegisterUIIdle();
  RegisterUITutoOverlay();
  RegisterUITuto();
  RegisterUILeaderboard();
  RegisterUIAchievements();
  RegisterUIGarage();
  RegisterFocusPause();
  RegisterGameMusic();
  RegisterCameraPoseKeeper();
  Ovix::Damageable::RegisterToolkitDamageable();
  Ovix::Damageable::RegisterAmbianceDamageable();
  Ovix::Damageable::RegisterUIDamageable();
  RegisterUIMerge();
  Ovix::MoxaToolkit::RegisterDebugLogs();
  RegisterUIDebugPanel();
  RegisterTrackTerrain();
  RegisterSandboxRider();
}

// Loads what is shared by the scenes rather than belonging to one of them: sprites, mixer assets,
// meshes, art and ambiances.
void LoadGameContent(eng::World& world) {
  // The sounds are synthesised on worker threads while the rest loads.
  Ovix::MoxaToolkit::SoundBankLoader sounds;
  sounds.Start();
  LoadUISprites();
  LoadUISprites("ui/saga_map");
  LoadUISprites("ui/thumbnails");
  Ovix::MoxaToolkit::RegisterMixerAssets(world);
  RegisterSkinMeshes();
  RegisterTrackArt();
  RegisterTrackObjectArt();
  RegisterYieldsArt();
  Ambiance::LoadAmbiances();
  // Finishing last lets the synthesis overlap all the loading above; moved up, it would make that
  // loading wait. A return added between Start and here would skip it.
  sounds.Finish();
}

// The path has no content folder or extension: "scenes/x" is reported as content/scenes/x.json.
// The text in why is written only on failure, so the caller should pass it in empty or test core
// and app in the result. On success those two are set, while uiRoot and upgrades may still be
// null.
GameScene LoadGameScene(const std::string& path, std::string& why) {
  GameScene s;
  if (eng::LoadSceneFile(path) == 0) {
    why = "the scene content/" + path + ".json could not be built";
    return s;
  }
  s.core = FindInScene<CoreController>();
  s.app = FindInScene<AppController>();
  s.uiRoot = FindInScene<UIRootController>();
  s.upgrades = FindInScene<UpgradableController>();
  // One missing object is named, the core first: with both absent the message says CoreController,
  // and AppController appears only when the core was found. The result then still carries whatever
  // was found.
  if (!s.core || !s.app) {
    why = "the scene content/" + path + ".json has no " + (s.core ? "AppController" : "CoreController");
    return s;
  }
  // Fills in a rider only when the core has a definition and that definition names none. The write
  // goes into the definition itself, so whatever else refers to the same CoreDef sees the fallback
  // too.
  if (::CoreDef* def = s.core->def.get(); def && !def->player.prefab) {
    def->player.prefab = eng::Resources::LoadTemplate(kFallbackRider);
  }
  // Before the first frame: the application controller makes the skins' controller on first use.
  PlayerSkinController::InstallOn(*s.app);
  // The interface is optional: a scene without a root skips this wiring and still counts as
  // loaded.
  if (s.uiRoot) {
    s.uiRoot->core.Reset(s.core);
    s.uiRoot->BindApp(*s.app);
    // The race screen's counters and coins belong to the app; the root does not reach them.
    if (auto* hud = s.uiRoot->GetComponent<UIHud>()) hud->Setup(s.app);
  }
  return s;
}

// Finding a SandboxRider is the test that the right kind of scene was loaded; the pointer itself
// is not kept. When the test fails, the scene just built is not unloaded here.
bool LoadSandboxScene(std::string& why) {
  if (eng::LoadSceneFile("scenes/sandbox") == 0) {
    why = "the scene content/scenes/sandbox.json could not be built";
    return false;
  }
  if (!FindInScene<SandboxRider>()) {
    why = "the scene content/scenes/sandbox.json has no SandboxRider";
    return false;
  }
  return true;
}

// Expects a scene that LoadGameScene accepted, because core and app are passed on unchecked. The
// upgrades and the UI root may be null, and without a root the bot gets no idle reward popup in
// its list.
RaceBot* AddAutoplayBot(eng::InputSystem& input, const GameScene& scene) {
  auto finger = std::make_unique<AutoplayInput>();
  auto* bot = eng::GameObject::Create("Bot")->AddComponent<RaceBot>();
  bot->core.Reset(scene.core);
  bot->app.Reset(scene.app);
  bot->upgrades.Reset(scene.upgrades);
  bot->uiRoot.Reset(scene.uiRoot);
  if (scene.uiRoot)
    if (auto* idle = scene.uiRoot->GetComponentInChildren<UIIdleRewardPopup>(true)) bot->popups.emplace_back(idle);
  // The bot's pointer is taken before the move, which leaves the local one null. Ownership goes to
  // the input system, so the bot only borrows the finger and must not use it once the input system
  // has let it go.
  bot->finger = finger.get();
  input.PlayInput(std::move(finger));
  return bot;
}

#pragma once
// A race on a shipped level, as the game plays it: the real CoreDef and sections, the rider
// template content/rider/player copied by the match's warm-up, the shipped upgrade tables, and
// a player who only touches the screen (scripted touches read by the InputController).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ambiance/ambiance_content.h"
#include "ambiance/register_ambiance.h"
#include "defs/core_def_provider.h"
#include "defs/register_defs.h"
#include "defs/slope_class.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/input/input_source.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/serial/resources.h"
#include "match/core_controller.h"
#include "match/input_controller.h"
#include "match/match_fixture.h"
#include "match/register_match.h"
#include "profile/upgrades/register_profile_upgrades.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/camera/register_race_camera.h"
#include "race/characters/register_race_characters.h"
#include "race/yields/register_race_yields.h"
#include "race/yields/yields_art.h"
#include "rider/movement/register_rider_movement.h"
#include "rider/skin/register_rider_skin.h"
#include "rider/skin/skin_meshes.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/camera_rig/register_camera_rig.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/register_pooling.h"
#include "toolkit/utils/register_toolkit_utils.h"
#include "track/curves/register_track_curves.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/register_track_level_builder.h"
#include "track/objects/register_track_objects.h"
#include "track/objects/track_object_art.h"
#include "track/piste_mesh/register_track_piste_mesh.h"
#include "track/sections/register_track_sections.h"
#include "track/sections/track_art.h"

namespace rider_testing {

using match_testing::ContentDir;

// Registers every type the level and the rider template use and prepares the world's sounds,
// skin meshes and track art. Once per world.
inline void PrepareRaceWorld(eng::World& world) {
  eng::RegisterRenderComponents();
  eng::RegisterAnimationComponents();
  eng::RegisterPhysicsComponents();
  eng::RegisterAudioComponents();
  Ovix::MoxaToolkit::RegisterFxTypes();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  Ovix::MoxaToolkit::RegisterToolkitUtils();
  Ovix::MoxaToolkit::CameraRig::RegisterCameraRigComponents();
  RegisterRiderSkinTypes();
  RegisterProfileUpgrades();
  RegisterDefs();
  RegisterRaceCharacters();
  RegisterRiderMovement();
  RegisterRaceCamera();
  Ambiance::RegisterAmbiance();
  RegisterMatchComponents();
  RegisterTrackCurves();
  RegisterTrackSections();
  RegisterTrackPisteMesh();
  RegisterTrackLevelBuilder();
  RegisterTrackArt();
  Ambiance::RegisterAmbianceContent();
  RegisterTrackObjects();  // the shipped sections hold pick-ups, obstacles and scoring targets
  RegisterTrackObjectArt();
  RegisterRaceYields();
  RegisterYieldsArt();
  eng::AudioConfig audio;
  audio.output = eng::AudioOutputMode::Silent;
  world.GetOrAddSystem<eng::AudioSystem>(audio);
  Ovix::MoxaToolkit::RegisterMixerAssets(world);  // the effects' output groups
  Ovix::MoxaToolkit::LoadSoundBank();
  RegisterSkinMeshes();
}

// A touch that a player decides frame by frame from what the screen shows (the rider's state):
// the decision returns whether the finger is down this frame.
class FingerSource : public eng::IInputSource {
 public:
  using Decide = std::function<bool(int64_t frame)>;
  explicit FingerSource(Decide d, eng::Vector2 at = {540, 600}) : decide_(std::move(d)), at_(at) {}
  void Events(int64_t frame, std::vector<eng::InputEvent>& out) override {
    using T = eng::InputEvent::Type;
    const bool down = decide_(frame);
    if (down == down_) return;
    down_ = down;
    eng::InputEvent e =
        eng::InputEvent::Pointer(down ? T::PointerDown : T::PointerUp, eng::InputChannel::Script(0), at_);
    e.fingerId = 0;
    out.push_back(std::move(e));
  }
  bool Done(int64_t) const override { return false; }

 private:
  Decide decide_;
  eng::Vector2 at_;
  bool down_ = false;
};

// The game scene's part a race needs: the definitions' provider, the upgrade controller above
// the dynamic container, the pools, the level builder, the match and its input controller.
class RaceScene {
 public:
  explicit RaceScene(eng::World& w) : world(w) {
    input = &world.GetOrAddSystem<eng::InputSystem>();
    def = eng::Resources::Load<::CoreDef>("track/core");
    if (!def) return;
    if (!def->player.prefab) def->player.prefab = eng::Resources::LoadTemplate("rider/player");
    game = eng::GameObject::Create("Game");
    game->AddComponent<CoreDefProvider>()->coreDef = def;
    auto* upgrades = game->AddComponent<UpgradableController>();
    upgrades->def = eng::Resources::Load<UpgradableDef>("defs/upgrades/upgradable_def");
    upgrades->Setup();
    auto* pools = eng::GameObject::Create("Pools", &game->transform());
    pools->AddComponent<Ovix::MoxaToolkit::Pooling::PoolsManager>()->poolsContainer = &pools->transform();
    auto* builder =
        eng::GameObject::Create("LevelBuilder", &game->transform())->AddComponent<LevelBuilderMultipleSections>();
    builder->levelContainerPrefab = eng::Resources::LoadTemplate("track/level_container");
    auto* dynamic = eng::GameObject::Create("Dynamic", &game->transform());
    auto* matchGo = eng::GameObject::Create("Match", &game->transform());
    matchGo->SetActive(false);
    core = matchGo->AddComponent<CoreController>();
    core->def = def;
    core->levelBuilder = builder;
    core->dynamicCont = &dynamic->transform();
    inputController = matchGo->AddComponent<InputController>();
    inputController->core = core;
    matchGo->SetActive(true);
    core->onGameOver.Add([this] { events.push_back("gameOver"); });
    core->onGameWon.Add([this] { events.push_back("won"); });
  }
  bool ok() const { return core != nullptr && def != nullptr; }

  // Prewarmup, Warmup(level) and Go(); false when the rider was not placed.
  bool StartRace(int64_t level) {
    core->Prewarmup();
    core->Warmup(level, 0);
    if (!core->CurrentPlayer()) return false;
    world.Run(2);  // the rider settles on its spawn behind the menu
    core->Go();
    return Racing();
  }
  PlayerMovement* Movement() const { return Rider() ? Rider()->playerMovement.get() : nullptr; }
  Player* Rider() const { return core ? core->CurrentPlayer() : nullptr; }
  bool Racing() const { return core && core->GameStateMachine.CurrentState() == &core->GS_STARTED; }
  // The ground under (x, z) by the usual downward probe; false off the piste.
  bool GroundAt(float x, float z, eng::RaycastHit& hit) const {
    return eng::Physics::Raycast(eng::Vector3(x, 1000, z), eng::Vector3(0, -1, 0), hit, 2000,
                                 eng::LayerMask::GetMask("ground"));
  }
  // Landing angle of the ground at z on the rider's line (negative: descending).
  float SlopeAt(float z) const {
    eng::RaycastHit hit;
    if (!GroundAt(Rider()->transform().position().x, z, hit)) return 0;
    return GroundSlopeAngle(hit.normal, eng::Vector3(1, 0, 0));
  }
  // The first z after `from` where `length` units of piste all satisfy pred(angle); -1 if none.
  template <class Pred>
  float FindStretch(float from, float length, Pred pred) const {
    const float end = Movement()->startPosZ + Movement()->finishPosZ;
    for (float z = from; z < end - length; z += 1) {
      bool all = true;
      for (float d = 0; d <= length && all; d += 1) all = pred(SlopeAt(z + d));
      if (all) return z;
    }
    return -1;
  }
  // The far lips of the gaps on the line x: where ground comes back (to 0.01) after a stretch
  // with none, and its height there.
  std::vector<eng::Vector3> GapLips(float x) const {
    std::vector<eng::Vector3> lips;
    const float end = Movement()->startPosZ + Movement()->finishPosZ;
    eng::RaycastHit hit;
    bool had = true;
    for (float z = Movement()->startPosZ; z < end; z += 0.25f) {
      const bool has = GroundAt(x, z, hit);
      if (has && !had) {
        float lip = z - 0.25f;
        while (!GroundAt(x, lip, hit)) lip += 0.01f;
        lips.emplace_back(x, hit.point.y, lip);
      }
      had = has;
    }
    return lips;
  }
  // Puts the racing rider `height` above the ground at z, riding at `speed`, still vertically
  // (the scenario's entry point; from there only touches drive it).
  void Place(float z, float height, float speed) {
    eng::RaycastHit hit;
    Player* r = Rider();
    if (!GroundAt(r->transform().position().x, z, hit)) return;
    r->transform().set_position(hit.point + eng::Vector3(0, height, 0));
    if (auto* rb = r->GetComponent<eng::Rigidbody>()) rb->set_velocity(eng::Vector3(0));
    Movement()->set_currentSpeed(speed);
  }
  void Play(eng::InputScript script) { input->PlayScript(std::move(script)); }
  void Play(FingerSource::Decide d) { input->PlayInput(std::make_unique<FingerSource>(std::move(d))); }

  eng::World& world;
  eng::InputSystem* input = nullptr;
  ::CoreDef* def = nullptr;
  CoreController* core = nullptr;
  InputController* inputController = nullptr;
  eng::GameObject* game = nullptr;
  std::vector<std::string> events;
};

}  // namespace rider_testing

#include "game/sandbox_rider.h"

#include <algorithm>
#include <limits>

#include <imgui.h>

#include "ambiance/ambiance_controller.h"
#include "defs/core_behaviour.h"
#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/debuggui/scene_inspector.h"
#include "engine/input/input.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/serial/register_component.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "race/characters/character.h"
#include "rider/movement/player_movement.h"
#include "toolkit/pooling/pools_manager.h"

namespace {
// The endless slope has no finish; distances still divide by it.
constexpr float kNoFinish = 1e9f;
}  // namespace

void SandboxRider::Start() {
  // The statistics of the first level, as the application sets them up for a race.
  if (auto* upgrades = GetComponentInParent<UpgradableController>(true)) {
    upgrades->Setup();
    const auto* provider = GetComponentInParent<CoreDefProvider>(true);
    const LevelDef* level = provider && provider->coreDef ? provider->coreDef->GetLevel(0) : nullptr;
    upgrades->SetupSkinLevel(level ? dynamic_cast<const UpgradableWithSkin*>(level->upgradePerSkin.get()) : nullptr);
  }
  if (auto* ambiance = Ambiance::AmbianceController::Instance()) ambiance->SetLevelIdx(0, false, true);
  if (TerrainManager* t = terrain.get()) {
    // The slope colours judge as the rider does.
    if (auto* provider = GetComponentInParent<CoreDefProvider>(true); provider && provider->coreDef) {
      t->perfectAngleThreshold = provider->coreDef->player.perfectAngleThreshold;
      t->loseAngleThreshold = provider->coreDef->player.loseAngleThreshold;
    }
  }
  Spawn(5.0f);
}

bool SandboxRider::SurfaceAt(float z, float& y) const {
  const TerrainManager* t = terrain.get();
  const float x = t ? t->chunkWidth * 0.5f : 25.0f;
  eng::RaycastHit hit;
  eng::Physics::SyncTransforms();
  if (!eng::Physics::Raycast(eng::Vector3(x, 10000.0f, z), eng::Vector3(0, -1, 0), 20000.0f,
                             eng::LayerMask::GetMask("ground"), hit))
    return false;
  y = hit.point.y;
  return true;
}

void SandboxRider::Spawn(float z) {
  // A new rider is copied from the one riding, so the tuning tried on it carries over (run-time
  // state starts fresh in a copy).
  Player* old = player_.get();
  eng::GameObject* prefab = old ? &old->gameObject() : riderPrefab.get();
  if (!prefab) {
    eng::Debug::LogError("SandboxRider " + gameObject().name() + " has no riderPrefab", this);
    return;
  }
  TerrainManager* t = terrain.get();
  float y = 0.0f;
  if (!SurfaceAt(z, y)) y = -z * (t ? t->slopeFactor : 0.2f);
  // The old rider's skin goes back to its pool first: the copy gets its own from Setup.
  if (old) Ovix::MoxaToolkit::Pooling::PoolsManager::ReleaseAllPooledChildren(old->transform());
  eng::GameObject* copy = eng::Instantiate(*prefab, &transform());
  copy->set_name("SandboxRider");
  if (old) {
    eng::Destroy(&old->gameObject());
    player_.Reset();
  }
  Player* p = copy->GetComponent<Player>();
  PlayerMovement* m = p ? p->playerMovement.get() : nullptr;
  if (!p || !m || !p->character) {
    eng::Debug::LogError("The rider template " + prefab->name() + " lacks a Player with its movement and character",
                         this);
    eng::Destroy(copy);
    return;
  }
  player_.Reset(p);
  if (auto* provider = GetComponentInParent<CoreDefProvider>(true); provider && provider->coreDef) {
    m->perfectAngleThreshold = provider->coreDef->player.perfectAngleThreshold;
    m->loseAngleThreshold = provider->coreDef->player.loseAngleThreshold;
  }
  // The slope descends for ever: the sandbox tells a fall from the terrain's height instead.
  m->fallYThreshold = -std::numeric_limits<float>::infinity();
  // A copy of a rider that lost is still stopped.
  if (auto* body = copy->GetComponent<eng::Rigidbody>()) body->set_isKinematic(false);
  m->piste = nullptr;
  m->startPosZ = z;
  m->finishPosZ = kNoFinish;
  m->onGameOver += eng::Bind(this, &SandboxRider::OnLost);
  p->onForceGameOver += eng::Bind(this, &SandboxRider::OnLost);
  Character& c = *p->character;
  if (c.teamHandler) c.teamHandler->SetTeam(0);
  c.Setup(nullptr);
  c.transform().SetPositionAndRotation(eng::Vector3(t ? t->chunkWidth * 0.5f : 25.0f, y + spawnHeight, z),
                                       eng::Quaternion(1, 0, 0, 0));
  c.Started = true;
  c.onGo.Invoke();
  if (t) t->player.Reset(&copy->transform());
  if (CamController* cc = cam.get()) {
    cc->Setup(p);
    cc->Go();
  }
  lostAt_ = -1.0f;
  downValid_ = false;
  // The debug GUI's inspector shows the rider's tuning fields, editable while it rides.
  if (eng::World* w = world())
    if (auto* gui = w->GetSystem<eng::DebugGui>()) gui->inspector().Select(copy);
}

void SandboxRider::OnLost() {
  if (lostAt_ < 0.0f) lostAt_ = eng::Time::time();
}

void SandboxRider::Update() {
  Player* p = player_.get();
  if (p) {
    float surface = 0.0f;
    const eng::Vector3 at = p->transform().position();
    if (lostAt_ < 0.0f && SurfaceAt(at.z, surface) && at.y < surface - fallDepth) OnLost();
  }
  if (lostAt_ >= 0.0f && eng::Time::time() - lostAt_ >= respawnDelay) {
    Respawn();
    return;
  }
  if (!p || lostAt_ >= 0.0f) return;
  if (endlessFuel) p->playerMovement->set_currentFuel(static_cast<float>(p->playerMovement->GetMaxFuel()));
  p->playerMovement->GetPositionZ();  // the distance run, as the race screen reads it each frame
  // The first touch, as the race's input controller passes it.
  const bool hasTouch = eng::Input::touchCount() > 0;
  const eng::Touch touch = hasTouch ? eng::Input::GetTouch(0) : eng::Touch{};
  const eng::Vector3 pos(touch.position.x, touch.position.y, 0);
  if (hasTouch && touch.phase == eng::TouchPhase::Began) {
    p->InputDown(pos);
    downValid_ = true;
  } else if (downValid_ && hasTouch) {
    if (touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Stationary) {
      p->InputMove(pos);
    } else if (touch.phase == eng::TouchPhase::Ended) {
      downValid_ = false;
      p->InputUp();
    } else if (touch.phase == eng::TouchPhase::Canceled) {
      downValid_ = false;
      p->InputCancel();
    }
  }
}

void SandboxRider::Respawn() {
  Player* p = player_.get();
  ++respawns_;
  Spawn(p ? std::max(p->transform().position().z, 5.0f) : 5.0f);
}

void SandboxRider::OnEnable() {
  eng::World* w = world();
  if (!w || panel_ != 0 || !gameObject().IsInLiveScene()) return;
  panel_ = eng::DebugGui::Of(*w).AddPanel("Sandbox", [this] { DrawPanel(); });
}

void SandboxRider::OnDisable() {
  eng::World* w = world();
  // Never makes the GUI again while the world goes away.
  if (panel_ != 0 && w)
    if (auto* gui = w->GetSystem<eng::DebugGui>()) gui->RemovePanel(panel_);
  panel_ = 0;
}

void SandboxRider::DrawPanel() {
  // At first: the rider's numbers top left, this panel top right, the field editor
  // along the bottom, so the rider itself stays in view.
  // (The other windows exist from their first frame on; placing them takes a few frames.)
  if (panelFrames_ < 3) {
    ++panelFrames_;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetWindowPos(ImVec2(screen.x * 0.55f, 8), ImGuiCond_Always);
    ImGui::SetWindowPos("Rider", ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetWindowPos("Scene", ImVec2(8, screen.y * 0.66f), ImGuiCond_Always);
    ImGui::SetWindowSize("Scene", ImVec2(screen.x - 16, screen.y * 0.34f - 8), ImGuiCond_Always);
  }
  ImGui::TextUnformatted("Hold: dive. Release: jump.");
  ImGui::TextUnformatted("Tuning: Scene > SandboxRider");
  ImGui::Text("respawns %d", respawns_);
  if (ImGui::Button("Respawn")) Respawn();
  ImGui::Checkbox("endless fuel", &endlessFuel);
  if (TerrainManager* t = terrain.get()) {
    ImGui::Checkbox("slope colours", &t->useDebug);
    ImGui::SliderFloat("slope", &t->slopeFactor, 0.0f, 1.0f);
    ImGui::SliderFloat("wave min", &t->waveHeightMin, 0.0f, t->waveHeightMax);
    ImGui::SliderFloat("wave max", &t->waveHeightMax, t->waveHeightMin, 30.0f);
  }
}

void RegisterSandboxRider() { eng::RegisterComponent<SandboxRider>(); }

#include "game/bot/race_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/controller/app_controller.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/autoplay_input.h"
#include "match/core_controller.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_controller.h"
#include "ui/root/ui_root_controller.h"

namespace {
constexpr float kDeg = 57.29578f;

int64_t Coins(AppController* app) {
  const AppInventoryController* inv = app ? app->appInventoryController.get() : nullptr;
  return inv ? inv->GetCurrencies() : 0;
}
}  // namespace

bool RaceBot::Shown(const UIMenu* menu) { return menu && menu->gameObject().activeInHierarchy(); }

eng::Button* RaceBot::FindButton(UIMenu* menu) {
  if (!menu) return nullptr;
  // The screen's main button: one named for what it does, else the first in hierarchy order.
  eng::Button* found = nullptr;
  for (eng::Button* b : menu->GetComponentsInChildren<eng::Button>(false)) {
    if (!b->IsInteractable()) continue;
    const std::string& n = b->gameObject().name();
    if (n == "Play" || n == "Collect" || n == "Quit") return b;
    if (!found) found = b;
  }
  return found;
}

void RaceBot::Tap(eng::Button* button) {
  if (!finger || !button) return;
  auto* rect = button->gameObject().GetComponent<eng::RectTransform>();
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();  // an overlay canvas: one unit is one pixel
  const eng::Vector3 c = (corners[0] + corners[2]) * 0.5f;
  finger->Press(eng::Vector2(c.x, c.y));
  tapping_ = true;
}

void RaceBot::Update() {
  if (!finger || !core) return;
  if (tapping_) {  // the second frame of a tap
    finger->Release();
    tapping_ = false;
    return;
  }
  const auto* state = core->GameStateMachine.CurrentState();
  if (state == &core->GS_STARTED || state == &core->GS_SECTION_ENDING || state == &core->GS_SECTION_TRANSTION) {
    if (phase_ == Phase::Ended) return;  // left through the race screen, on its way out
    if (phase_ == Phase::Menu) BeginRace();
    if (!started_) {
      started_ = true;
      raceStart_ = eng::Time::time();
    }
    Player* player = core->CurrentPlayer();
    if (player && player->playerMovement) Drive(*player->playerMovement);
    return;
  }
  if (finger->down()) finger->Release();
  if (state == &core->GS_WON || state == &core->GS_GAME_OVER) {
    if (phase_ == Phase::Racing) {
      phase_ = Phase::Ended;
      framesInScreen_ = 0;
      current_.result = state == &core->GS_WON ? "won" : "lost";
      Player* player = core->CurrentPlayer();
      current_.distance = player && player->playerMovement ? std::max(0, player->playerMovement->positionZ()) : 0;
      current_.duration = eng::Time::time() - raceStart_;
    }
    OnEnded();
    return;
  }
  if (state == &core->GS_WARMUP) {
    // A tap the menu did not take: back to the menu's way.
    if (phase_ == Phase::Racing && ++framesInScreen_ > kSettleFrames * 4) {
      phase_ = Phase::Menu;
      framesInScreen_ = 0;
    }
    if (phase_ != Phase::Racing) OnMenu();
  }
}

void RaceBot::BeginRace() {
  phase_ = Phase::Racing;
  strandedFrames_ = 0;
  started_ = false;
  current_ = RaceReport{};
  current_.level = core->CurrentLevelIdx() + 1;
  current_.seed = core->currentSeed;
  coinsAtStart_ = Coins(app.get());
  raceStart_ = eng::Time::time();
  framesInScreen_ = 0;
}

void RaceBot::OnEnded() {
  if (!uiRoot) return;
  UIMenu* screen = Shown(uiRoot->victory.get()) ? uiRoot->victory.get() : uiRoot->gameOver.get();
  if (!Shown(screen)) {
    framesInScreen_ = 0;
    return;
  }
  if (++framesInScreen_ == kSettleFrames) Tap(FindButton(screen));
}

void RaceBot::OnMenu() {
  if (!uiRoot || !Shown(uiRoot->mainMenu.get())) {
    framesInScreen_ = 0;
    return;
  }
  if (phase_ == Phase::Ended) {
    phase_ = Phase::Menu;
    current_.coins = Coins(app.get()) - coinsAtStart_;
    ++racesPlayed_;
    if (onRaceReport) onRaceReport(current_);
    framesInScreen_ = 0;
  }
  ++framesInScreen_;
  if (framesInScreen_ == kSettleFrames / 2 && buyUpgrades) BuyUpgrades();
  if (framesInScreen_ == kSettleFrames) {
    // The race may end within its first step (no fuel, no speed): it counts from the tap.
    Tap(FindButton(uiRoot->mainMenu.get()));
    if (tapping_) BeginRace();
  }
}

void RaceBot::BuyUpgrades() {
  UpgradableController* up = upgrades.get();
  LevelsHandler* h = up ? up->CurrentLevelsHandler() : nullptr;
  if (!h) return;
  // Cheapest first, as long as the coins last; free offers want a video, which the bot skips.
  for (int guard = 0; guard < 256; ++guard) {
    const BaseLevelStatHandler* best = nullptr;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (const BaseLevelStatHandler& s : h->allLevelsHandlers) {
      if (up->IsUpgradeFree(s.type) || !up->CanUpgrade(s)) continue;
      const int64_t cost = up->GetLevelCost(s).count;
      if (cost < bestCost) {
        bestCost = cost;
        best = &s;
      }
    }
    if (!best) return;
    bool bought = false;
    up->TryUpgrade(best->type, [&bought](bool ok) { bought = ok; });
    if (!bought) return;
    ++upgradesBought_;
  }
}

bool RaceBot::GroundAt(const eng::Vector3& p, float& y) const {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(p + eng::Vector3(0, 100, 0), eng::Vector3(0, -1, 0), hit, 150.0f, groundMask_))
    return false;
  y = hit.point.y;
  return true;
}

float RaceBot::PisteHeading(const eng::Vector3& pos, float yaw, float ahead) const {
  const float r = yaw / kDeg;
  const eng::Vector3 fwd(std::sin(r), 0, std::cos(r));
  const eng::Vector3 right(fwd.z, 0, -fwd.x);
  const eng::Vector3 centre = pos + fwd * ahead;
  // The run of ground nearest the line ahead; its middle is where the piste is.
  constexpr int kHalf = 16;
  float y = 0;
  int lo = 1, hi = -1;
  for (int off = 0; off <= kHalf && hi < lo; ++off)
    for (int s : {off, -off})
      if (GroundAt(centre + right * static_cast<float>(s), y)) {
        lo = hi = s;
        break;
      }
  if (hi < lo) return yaw;  // nothing ahead: keep going
  while (lo > -kHalf && GroundAt(centre + right * static_cast<float>(lo - 1), y)) --lo;
  while (hi < kHalf && GroundAt(centre + right * static_cast<float>(hi + 1), y)) ++hi;
  const float mid = 0.5f * static_cast<float>(lo + hi);
  return yaw + std::atan2(mid, ahead) * kDeg;
}

void RaceBot::Drive(PlayerMovement& m) {
  if (groundMask_ == 0) groundMask_ = m.groundLayer.value ? m.groundLayer.value : eng::LayerMask::GetMask("ground");
  if (!m.canMove()) return;
  const eng::Vector3 pos = m.transform().position();
  // Headings compare in -180..180 like the rider's target heading (Euler angles read 0..360,
  // which made a small left turn look like a full right one).
  const float yaw = PlayerMovement::NormalizeAngle(eng::Quat::EulerAngles(m.transform().rotation()).y);
  float groundY = 0;
  const bool overGround = GroundAt(pos + eng::Vector3(0, 0.5f, 0), groundY);
  const float height = overGround ? pos.y - groundY : std::numeric_limits<float>::infinity();
  const float speed = m.currentSpeed();
  const float fuel = m.currentFuel();
  const float w = static_cast<float>(eng::Screen::width());
  const eng::Vector2 home(w * 0.5f, static_cast<float>(eng::Screen::height()) * 0.3f);

  if (jumpWait_ > 0) --jumpWait_;
  // Stranded: less fuel than a jump, no speed, on the ground. Nothing moves it again; a player
  // would leave through the race screen, and so does the bot.
  if (height < 0.35f && speed <= 0.05f && fuel < m.fuelConsoJump) {
    if (++strandedFrames_ == kSettleFrames * 6 && uiRoot) {
      if (finger->down()) finger->Release();
      Tap(FindButton(uiRoot->coreGame.get()));
      if (tapping_) {
        phase_ = Phase::Ended;
        current_.result = "abandoned";
        current_.distance = std::max(0, m.GetPositionZ());
        current_.duration = eng::Time::time() - raceStart_;
      }
    }
    return;
  }
  strandedFrames_ = 0;
  if (height < 0.35f) {
    // On the piste: a release jumps (a finger that is up presses first), once the landing has
    // settled: a jump's impulse against the fall of a dive lifts nothing. Then wait to leave
    // the ground, so that one landing gives one jump.
    ++groundFrames_;
    if (finger->down()) {
      finger->Release();
      jumpWait_ = 30;
    } else if (fuel >= m.fuelConsoJump && jumpWait_ == 0 && groundFrames_ >= 4) {
      finger->Press(home);
      pressAt_ = home;
      pressYaw_ = yaw;
    }
    return;
  }
  groundFrames_ = 0;
  jumpWait_ = 0;
  // In the air: dive towards a landing that goes downhill (a Perfect), keeping the fuel for the
  // next jump; float over a landing that climbs.
  const float r = yaw / kDeg;
  const eng::Vector3 fwd(std::sin(r), 0, std::cos(r));
  const float fall = std::sqrt(2.0f * std::max(height, 0.0f) / 20.0f);
  const float reach = std::clamp(speed * fall, 1.0f, 40.0f);
  float y1 = 0, y2 = 0;
  bool downhill = true;
  if (GroundAt(pos + fwd * reach, y1) && GroundAt(pos + fwd * (reach + 4.0f), y2))
    downhill = std::atan2(y2 - y1, 4.0f) * kDeg < -4.0f;
  // Fuel is spent so that a landing always has a jump's worth, and the last drops never strand
  // the rider on the ground: below a jump's cost, every airborne moment burns it.
  const float jump = m.fuelConsoJump;
  // With less than two jumps left the spare is spent whatever the landing, so the last jump
  // leaves next to nothing to burn.
  const bool spare = fuel > jump + 0.05f && (downhill || speed < 0.5f * m.GetMaxSpeed() || fuel < 2.0f * jump);
  const bool lastDrops = fuel > 0 && fuel < jump;
  const bool wantHold = height > m.minDiveHeight + 0.2f && (spare || lastDrops);
  if (!wantHold) {
    // Up before touching down: a finger still down there would jump against the landing.
    if (finger->down()) finger->Release();
    return;
  }
  if (!finger->down()) {
    finger->Press(home);
    pressAt_ = home;
    pressYaw_ = yaw;
    return;
  }
  // Steer while holding: the drag from the press point sets the heading.
  const float ahead = std::clamp(speed * 0.8f, 8.0f, 25.0f);
  const float want = std::clamp(PisteHeading(pos, yaw, ahead), -m.maxTurnAngle, m.maxTurnAngle);
  const float span = m.ratioScreenMaxAngle * w;
  float x = pressAt_.x + (m.maxTurnAngle != 0 ? (want - pressYaw_) / m.maxTurnAngle : 0.0f) * span;
  x = std::clamp(x, 2.0f, w - 2.0f);
  if (std::abs(x - finger->position().x) >= 1.0f) finger->Move(eng::Vector2(x, pressAt_.y));
}

#include "game/bot/race_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/controller/app_controller.h"
#include "app/sinks/start_boost_shop.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/autoplay_input.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "ui/merge/merge_bonus.h"
#include "ui/root/ui_root_controller.h"

namespace {
constexpr float kDeg = 57.29578f;

int64_t Coins(AppController* app) {
  const AppInventoryController* inv = app ? app->appInventoryController.get() : nullptr;
  return inv ? inv->GetCurrencies() : 0;
}

float Median(std::vector<float>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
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
  for (const auto& popup : popups)
    if (Shown(popup.get())) {
      if (++framesInPopup_ == kSettleFrames) Tap(FindButton(popup.get()));
      return;
    }
  framesInPopup_ = 0;
  const auto* state = core->GameStateMachine.CurrentState();
  if (state == &core->GS_STARTED || state == &core->GS_SECTION_ENDING || state == &core->GS_SECTION_TRANSTION) {
    if (phase_ == Phase::Ended) return;  // left through the race screen, on its way out
    if (phase_ == Phase::Menu) BeginRace();
    if (!started_) {
      started_ = true;
      raceStart_ = eng::Time::time();
    }
    Player* player = core->CurrentPlayer();
    if (player && player->playerMovement) {
      WatchRider(*player->playerMovement);
      Drive(*player->playerMovement);
    }
    return;
  }
  if (finger->down()) finger->Release();
  if (state == &core->GS_WON || state == &core->GS_GAME_OVER) {
    if (phase_ == Phase::Racing) {
      phase_ = Phase::Ended;
      framesInScreen_ = 0;
      const bool won = state == &core->GS_WON;
      current_.result = won ? "won" : "lost";
      if (won) current_.end = "finish";
      if (current_.end.empty()) current_.end = "fuel";
      Player* player = core->CurrentPlayer();
      current_.distance = player && player->playerMovement ? std::max(0, player->playerMovement->positionZ()) : 0;
      current_.duration = eng::Time::time() - raceStart_;
      if (core->scoreController && core->starsManager)
        current_.stars = core->starsManager->GetStarsCount(core->scoreController->Score());
      current_.headingOff = Median(headingOffs_);
      // The section the race ended on, by its template's name, for the designer to look at.
      if (const auto* b = core->levelBuilder.get()) {
        const auto k = static_cast<size_t>(std::max(0, b->CurrentSectionPlayerPositionIndex));
        if (k < b->currentLevelPrefabs.size() && b->currentLevelPrefabs[k])
          current_.section = b->currentLevelPrefabs[k]->name();
      }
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
  current_.spent = spentInMenu_;
  spentInMenu_ = 0;
  current_.level = core->CurrentLevelIdx() + 1;
  current_.seed = core->currentSeed;
  // The same layout lost again: a player rides it differently next time.
  if (current_.level == lastLevel_ && current_.seed == lastSeed_ && lastResult_ != "won")
    ++retry_;
  else
    retry_ = 0;
  lastLevel_ = current_.level;
  lastSeed_ = current_.seed;
  coinsAtStart_ = Coins(app.get());
  raceStart_ = eng::Time::time();
  framesInScreen_ = 0;
  watched_ = nullptr;
  headingOffs_.clear();
  aimKnown_ = false;
  downFrames_ = 0;
  afterJump_ = 0;
}

// What the race screen shows a player: the landing texts, the ending, the targets that break.
void RaceBot::WatchRider(PlayerMovement& m) {
  if (watched_ == &m) return;
  watched_ = &m;
  m.onTriggetActionOnGround.Add(this, [this](const std::string& what, bool) {
    if (what == "Perfect") ++current_.perfect;
    if (what == "Bad") ++current_.bad;
  });
  m.onGameOverWater.Add(this, [this] { current_.end = "water"; });
  m.onForceGameOver.Add(this, [this] { current_.end = "obstacle"; });
  m.onGameOver.Add(this, [this] {
    if (current_.end.empty()) current_.end = "fuel";
  });
  if (core->scoreController)
    core->scoreController->onScore.Add(&m, [this](int32_t, eng::GameObject*, ScoreType) { ++current_.targets; });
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
    current_.bank = Coins(app.get());
    if (SavedDataController* saved = app ? app->savedDataController.get() : nullptr)
      current_.tutoEnded = saved->SavedData().tutoData.ended;
    ++racesPlayed_;
    lastResult_ = current_.result;
    if (onRaceReport) onRaceReport(current_);
    framesInScreen_ = 0;
  }
  if (OnBonusRing()) return;
  ++framesInScreen_;
  if (framesInScreen_ == kSettleFrames / 2 && buyUpgrades) {
    const int64_t before = Coins(app.get());
    BuyUpgrades();
    // Everything maxed: a rocket start for the next race, as a player with coins to spare
    // would; after a loss the layout is tried again without one.
    if (StartBoostShop* shop = StartBoostShop::Instance(); shop && shop->Owned() == 0 && lastResult_ == "won")
      shop->Buy();
    spentInMenu_ += before - Coins(app.get());
  }
  if (framesInScreen_ == kSettleFrames) {
    // The race may end within its first step (no fuel, no speed): it counts from the tap.
    Tap(FindButton(uiRoot->mainMenu.get()));
    if (tapping_) BeginRace();
  }
}

bool RaceBot::OnBonusRing() {
  using namespace Ovix::MoxaToolkit::UI;
  if (!bonusSearched_ && uiRoot) {
    bonusSearched_ = true;
    bonusRing_.Reset(uiRoot->gameObject().GetComponentInChildren<MergeBonusReward>(true));
    bonusButton_.Reset(uiRoot->gameObject().GetComponentInChildren<MergeBonusButton>(true));
  }
  MergeBonusReward* ring = bonusRing_.get();
  if (ring && ring->gameObject().activeInHierarchy()) {
    // Open: collect it all (merged first), as a player in a hurry would.
    if (++framesInRing_ == kSettleFrames) Tap(ring->collectButton.get());
    framesInScreen_ = 0;
    return true;
  }
  framesInRing_ = 0;
  MergeBonusButton* b = bonusButton_.get();
  eng::GameObject* shown = b ? b->visual.get() : nullptr;
  if (framesInScreen_ == kSettleFrames - 1 && shown && shown->activeInHierarchy()) {
    Tap(b->button.get());
    framesInScreen_ = 0;
    return true;
  }
  return false;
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

RaceBot::Landing RaceBot::Fly(const PlayerMovement& m, const eng::Vector3& pos, float vy, bool dive) const {
  // A flight along the piste seen ahead, under the rider's gravity, and the dive's push while
  // high enough for it: where it meets the ground and how that ground slopes.
  constexpr float kDt = 1.0f / 30.0f;
  const float g = eng::Physics::gravity().y * (1.0f + m.gravityMultiplier);
  const float speed = std::max(m.currentSpeed(), 0.5f);
  const float range = PisteSight::kStep * PisteSight::kPoints;
  float y = pos.y, v = vy, s = 0;
  Landing out;
  for (int i = 0; i < 120; ++i) {
    s += speed * kDt;
    if (s > range) return out;
    const int k = std::min(static_cast<int>(s / PisteSight::kStep) + 1, PisteSight::kPoints);
    const PisteSight::Point& p = sight_.point(k);
    const float ground = sight_.CentreAt(s).y;
    const bool high = y - ground > m.minDiveHeight;
    v += (g + (dive && high ? -m.diveForce : 0.0f)) * kDt;
    y += v * kDt;
    out.time += kDt;
    out.at = s;
    if (y <= ground + 0.15f) {
      if (!p.seen) return out;  // the water, or a gap
      out.onGround = true;
      const float a = sight_.CentreAt(s - 1.5f).y, b = sight_.CentreAt(s + 1.5f).y;
      const float slope = std::atan2(b - a, 3.0f) * kDeg;
      const bool judged = out.time > m.coyoteTime + m.coyoteTimeDive - 0.1f;
      out.perfect = judged && v < -5.5f && slope < m.perfectAngleThreshold - 2.0f;
      out.bad = judged && slope > m.loseAngleThreshold - 1.0f;
      return out;
    }
  }
  return out;
}

void RaceBot::Press(float wantYaw, float maxTurn, float span) {
  const float w = static_cast<float>(eng::Screen::width());
  // Down where the drag the heading wants stays on the screen, as a thumb would.
  const float dx = maxTurn != 0 ? (wantYaw - aimYaw_) / maxTurn * span : 0.0f;
  const float x = std::clamp(w * 0.5f - 0.5f * dx, w * 0.1f, w * 0.9f);
  pressAt_ = eng::Vector2(x, static_cast<float>(eng::Screen::height()) * 0.3f);
  // The drag counts from the heading the rider holds now, which a player sees once it settles.
  if (std::abs(yawRate_) < 0.5f) aimYaw_ = lastYaw_;
  pressAim_ = aimYaw_;
  finger->Press(pressAt_);
  downFrames_ = 0;
  stillFrames_ = 0;
}

void RaceBot::Steer(float wantYaw, float maxTurn, float span) {
  // The first frame of a touch only puts it down: its position is where the drag counts from.
  if (downFrames_ < 1 || maxTurn == 0 || span <= 0) return;
  const float w = static_cast<float>(eng::Screen::width());
  float x = pressAt_.x + (wantYaw - pressAim_) / maxTurn * span;
  x = std::clamp(x, 1.0f, w - 1.0f);
  if (std::abs(x - finger->position().x) < 1.0f) return;
  finger->Move(eng::Vector2(x, pressAt_.y));
  stillFrames_ = 0;
  const float ratio = std::clamp((x - pressAt_.x) / span, -1.0f, 1.0f);
  aimYaw_ = std::clamp(pressAim_ + maxTurn * ratio, -maxTurn, maxTurn);
}

void RaceBot::Release() {
  finger->Release();
  downFrames_ = 0;
}

void RaceBot::Drive(PlayerMovement& m) {
  if (groundMask_ == 0) groundMask_ = m.groundLayer.value ? m.groundLayer.value : eng::LayerMask::GetMask("ground");
  if (!m.canMove()) return;
  const eng::Vector3 pos = m.transform().position();
  // Headings compare in -180..180 like the rider's target heading (Euler angles read 0..360,
  // which made a small left turn look like a full right one).
  const float yaw = PlayerMovement::NormalizeAngle(eng::Quat::EulerAngles(m.transform().rotation()).y);
  if (!aimKnown_) {
    aimYaw_ = lastYaw_ = yaw;
    aimKnown_ = true;
  }
  if (finger->down()) ++downFrames_;
  yawRate_ = PlayerMovement::NormalizeAngle(yaw - lastYaw_);
  lastYaw_ = yaw;
  // A drag that did not take (a touch the screen kept, a move lost at a release): once the
  // heading has settled away from what the drag meant, the drag is read from the heading.
  if (++stillFrames_ > 12 && std::abs(yawRate_) < 0.05f && std::abs(yaw - aimYaw_) > 2.0f &&
      std::abs(aimYaw_) < m.maxTurnAngle - 0.5f) {
    pressAim_ += yaw - aimYaw_;
    aimYaw_ = yaw;
  }
  float groundY = 0;
  const bool overGround = PisteSight::GroundAt(pos + eng::Vector3(0, 0.5f, 0), groundMask_, groundY, 0.5f, 1000.0f);
  const float height = overGround ? pos.y - groundY : std::numeric_limits<float>::infinity();
  const float speed = m.currentSpeed();
  const float fuel = m.currentFuel();
  const float jump = m.fuelConsoJump;
  const float maxSpeed = m.GetMaxSpeed();
  const float w = static_cast<float>(eng::Screen::width());
  const float span = m.ratioScreenMaxAngle * w;
  const float maxTurn = m.maxTurnAngle;
  const bool grounded = m.isGrounded();
  const float vy = m.rb ? m.rb->velocity().y : 0.0f;

  // Stranded: less fuel than a jump, no speed, on the ground. Nothing moves it again; a player
  // would leave through the race screen, and so does the bot.
  if (height < 0.35f && speed <= 0.05f && fuel < jump) {
    if (++strandedFrames_ == kSettleFrames * 6 && uiRoot) {
      if (finger->down()) Release();
      Tap(FindButton(uiRoot->coreGame.get()));
      if (tapping_) {
        phase_ = Phase::Ended;
        current_.result = "abandoned";
        current_.end = "abandoned";
        current_.distance = std::max(0, m.GetPositionZ());
        current_.duration = eng::Time::time() - raceStart_;
        current_.headingOff = Median(headingOffs_);
      }
    }
    return;
  }
  strandedFrames_ = 0;

  // Where to go: the point of the piste a little ahead, as a rider looks up the track.
  sight_.Look(pos, yaw, groundMask_);
  if (sight_.riderOnPiste() && speed > 3.0f)
    headingOffs_.push_back(std::abs(PlayerMovement::NormalizeAngle(yaw - sight_.HeadingAt(2.0f))));
  // Retries look nearer or further ahead, keep more or less fuel, and jump for Perfects or not.
  static constexpr float kLook[] = {1.0f, 0.75f, 1.3f, 0.6f, 1.6f};
  static constexpr float kKeep[] = {1.0f, 2.0f, 1.0f, 3.0f, 0.0f};
  const int style = retry_ % 5;
  const float ahead = std::clamp(speed * 0.45f * kLook[style], 5.0f, 16.0f * kLook[style]);
  const eng::Vector3 aimAt = sight_.CentreAt(ahead);
  float want = std::atan2(aimAt.x - pos.x, aimAt.z - pos.z) * kDeg;
  if (!std::isfinite(want)) want = yaw;
  want = std::clamp(want, -maxTurn, maxTurn);
  const bool steerNeeded = std::abs(want - aimYaw_) > 1.0f;
  static const bool trace = std::getenv("DS_BOT_TRACE") != nullptr;
  if (trace)
    std::fprintf(stderr,
                 "T t=%.2f z=%d pos=%.1f,%.1f,%.1f yaw=%.1f want=%.1f aim=%.1f pisteH=%.1f off=%.1f h=%.2f spd=%.1f "
                 "fuel=%.2f gr=%d dv=%d fd=%d x=%.0f seen=%.0f onp=%d\n",
                 eng::Time::time() - raceStart_, m.GetPositionZ(), pos.x, pos.y, pos.z, yaw, want, aimYaw_,
                 sight_.HeadingAt(2.0f), sight_.offset(), height, speed, fuel, grounded, m.isDiving(), finger->down(),
                 finger->position().x, sight_.seenAhead(), sight_.riderOnPiste());

  // Fuel: one jump is kept for a gap until the finish is near; a level's last drops burn it.
  const float progress = m.finishPosZ > 0 ? static_cast<float>(m.GetPositionZ()) / m.finishPosZ : 0.0f;
  const float reserve = progress > 0.85f ? 0.0f : jump * kKeep[style];
  const bool huntPerfect = retry_ % 2 == 0;
  const bool slow = speed < maxSpeed - 0.5f;

  if (afterJump_ > 0) {
    // The release jumped: no touch until the rider has left the ground, or a second release
    // within the coyote time would jump again.
    if (!grounded || ++afterJump_ > 20) afterJump_ = 0;
    return;
  }

  if (grounded) {
    const bool gapNear = sight_.seenAhead() < speed * 0.12f + 2.0f;
    bool wantJump = false;
    if (fuel >= jump) {
      const float v0 = m.forceJumpRelease / (m.rb ? std::max(m.rb->mass(), 0.01f) : 1.0f);
      const Landing glide = Fly(m, pos, v0, false);
      const Landing dive = Fly(m, pos, v0, true);
      const bool safe = glide.onGround || dive.onGround;
      if (gapNear || speed < 1.0f) {
        wantJump = true;  // over a gap, or off a standstill, which nothing else ends
      } else if (fuel >= jump + reserve && sight_.seenAhead() > speed * 1.5f + 5.0f) {
        // Jump for speed, or for a Perfect on the slope below; never so early that the flight
        // would come down in a gap ahead instead of leaving from its lip.
        if (safe && slow && speed < 0.8f * maxSpeed) wantJump = true;
        if (huntPerfect && safe && (glide.perfect || dive.perfect) && fuel >= 2 * jump + reserve) wantJump = true;
      }
      // A dive carried onto the ground: go on while it still gains, end it once it does not
      // (a release on the ground jumps, which is the way out).
      if (m.isDiving() && !gapNear) wantJump = safe && !(slow && fuel > reserve + jump) && fuel >= jump + reserve;
    }
    if (!finger->down()) {
      Press(want, maxTurn, span);  // holding on the ground costs nothing
      return;
    }
    if (wantJump && downFrames_ >= 2 && stillFrames_ >= 2) {
      Release();
      afterJump_ = 1;
      ++current_.jumps;
      return;
    }
    Steer(want, maxTurn, span);
    return;
  }

  // In the air: holding high up dives (fuel, speed, a steeper fall); lower down it only steers.
  const bool high = height > m.minDiveHeight - 0.4f;
  bool wantDive = false;
  bool diveIntoGap = false;
  if (high) {
    const Landing glide = Fly(m, pos, vy, false);
    const Landing dive = Fly(m, pos, vy, true);
    diveIntoGap = glide.onGround && !dive.onGround;
    if (fuel > 0) {
      const float spare = fuel - reserve;
      if (spare > 0.02f) {
        if (slow) wantDive = true;
        if (dive.perfect && !glide.perfect) wantDive = true;
        if (glide.bad && !dive.bad && dive.onGround) wantDive = true;
      }
      if (fuel < jump && progress > 0.5f) wantDive = true;  // the last drops, spent while flying
    }
    // Coming down on a gap's lip leaves no ground to jump from: come down earlier.
    const float lip = sight_.seenAhead();
    if (glide.onGround && dive.onGround && lip - glide.at < speed * 0.25f + 2.0f && dive.at < glide.at - 2.0f &&
        lip - dive.at > 2.0f)
      wantDive = true;
    if (diveIntoGap) wantDive = false;
  }
  // Holding up high pushes down; with an empty tank that costs nothing, with fuel a little.
  const float err = std::abs(want - aimYaw_);
  const bool steerHigh = steerNeeded && !diveIntoGap && (fuel <= 0 || err > (fuel > reserve + 0.2f ? 3.0f : 6.0f));
  const bool landingSoon = height < 1.2f && vy < 0;
  if (finger->down()) {
    if (high && !wantDive && !steerHigh) {
      Release();  // up before the dive starts (or to end it)
      return;
    }
    // A dive that has done its work ends before the landing, which would carry it on.
    if (landingSoon && m.isDiving() && !(slow && fuel > reserve + jump + 0.3f)) {
      Release();
      return;
    }
    const float x = finger->position().x;
    if (steerNeeded && (x <= 1.5f || x >= w - 1.5f) && (!high || fuel <= 0)) {
      Release();  // the drag ran out of screen: grip again
      return;
    }
    Steer(want, maxTurn, span);
    return;
  }
  if (wantDive || steerHigh || (!high && !m.isDiving())) Press(want, maxTurn, span);
}

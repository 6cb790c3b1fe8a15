/*
 * Turns the rider's touches into score in proportion to the hit points they take off.
 * OnTriggerEnter picks the damage and calls Hit, which pays the lost share through Pay and any
 * remainder through Break, both to the controller given to Arm. What has been paid is kept between
 * hits; RestCollectible clears it for a replay but keeps the armed points.
 */
#include "race/yields/sample_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "race/characters/player.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"

using Ovix::MoxaToolkit::FX;

void SampleTarget::Awake() {
  if (!damageable) damageable.Reset(GetComponent<Ovix::Damageable::Damageable>());
}

void SampleTarget::Arm(ScoreController* score, int64_t points) {
  score_.Reset(score);
  points_ = points;
  if (UpgradableFloatValue* v = templateNumberValue.get())
    if (std::optional<float> hp = v->GetValue())
      if (Ovix::Damageable::Damageable* d = damageable.get())
        d->SetInitHp(static_cast<int32_t>(std::clamp(std::round(*hp), 1.0f, static_cast<float>(kMaxHp))));
}

bool SampleTarget::Hit(eng::GameObject* by, int32_t damage) {
  if (broken_) return false;
  eng::GameObject* source = &gameObject();  // where the points fly from
  Ovix::Damageable::Damageable* d = damageable.get();
  if (!d) {
    Break(source);
    return true;
  }
  d->TakeDamages(std::max(damage, 1), {eng::ObjectRef<eng::GameObject>(by)});
  Pay(d->InitHp() - d->CurrentHp(), d->InitHp(), source);
  if (d->Alive()) return false;
  Break(source);
  return true;
}

void SampleTarget::Pay(int32_t lostHp, int32_t maxHp, eng::GameObject* by) {
  // Only a new greatest loss pays: a target that lost 2, regained 1 and loses 1 again is back at 2
  // and scores nothing.
  if (lostHp <= paidDepth_ || maxHp <= 0) return;
  paidDepth_ = lostHp;
  // 100 points over 3 hit points reach 33, 66, then 100; the full loss skips the division, so no
  // rounding remainder is left.
  const int64_t due = lostHp >= maxHp ? points_ : points_ * lostHp / maxHp;
  if (due > paid_) {
    if (ScoreController* s = score_.get()) s->IncScore(due - paid_, by, ScoreType::DEFAULT_SCORE);
    paid_ = due;
  }
}

void SampleTarget::Break(eng::GameObject* by) {
  broken_ = true;
  // Without a damageable nothing has been paid yet, so the whole amount is due here.
  if (paid_ < points_) {
    if (ScoreController* s = score_.get()) s->IncScore(points_ - paid_, by, ScoreType::DEFAULT_SCORE);
    paid_ = points_;
  }
  FX::TryPlayInstance(hitFx.get(), &transform(), transform().parent());
  gameObject().SetActive(false);
}

void SampleTarget::OnTriggerEnter(eng::Collider& other) {
  // Only the rider hits a target; the ground and other volumes pass through it.
  Player* p = other.gameObject().GetComponentInParent<Player>();
  if (!p) return;
  PlayerMovement* m = p->playerMovement.get();
  Hit(&p->gameObject(), m && (m->isDiving() || m->inBoost()) ? 2 : 1);
}

void SampleTarget::RestCollectible() {
  broken_ = false;
  paid_ = 0;
  paidDepth_ = 0;
  if (Ovix::Damageable::Damageable* d = damageable.get()) d->Respawn();
  gameObject().SetActive(true);
}

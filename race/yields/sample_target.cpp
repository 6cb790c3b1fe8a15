#include "race/yields/sample_target.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "race/characters/player.h"
#include "race/yields/score_controller.h"

using Ovix::MoxaToolkit::FX;

void SampleTarget::Arm(ScoreController* score, int64_t points) {
  score_.Reset(score);
  points_ = points;
}

bool SampleTarget::Hit(eng::GameObject* by) {
  if (broken_) return false;
  broken_ = true;
  if (ScoreController* s = score_.get()) s->IncScore(points_, by ? by : &gameObject(), ScoreType::DEFAULT_SCORE);
  FX::TryPlayInstance(hitFx.get(), &transform(), transform().parent());
  gameObject().SetActive(false);
  return true;
}

void SampleTarget::OnTriggerEnter(eng::Collider& other) {
  // Only the rider breaks a target; the ground and other volumes pass through it.
  if (other.gameObject().GetComponentInParent<Player>()) Hit(&gameObject());
}

void SampleTarget::RestCollectible() {
  broken_ = false;
  gameObject().SetActive(true);
}

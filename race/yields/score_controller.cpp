/*
 * Updates the total first, so onScore listeners read the new score.
 */
#include "race/yields/score_controller.h"

void ScoreController::IncScore(int64_t inc, eng::GameObject* obj, ScoreType type) {
  score_ += inc;
  onScore.Invoke(static_cast<int32_t>(inc), obj, type);
}

/*
 * Shows or hides the flag and line, skipping unset references; the flag is moved even while
 * hidden.
 */
#include "race/yields/best_score.h"

void BestScore::SetPositionOnGround(bool showFlag, bool showLineBest, const eng::Vector3& position) {
  if (eng::GameObject* flag = flagObject.get()) {
    flag->SetActive(showFlag);
    flag->transform().set_position(position);
  }
  if (eng::GameObject* line = lineObject.get()) line->SetActive(showLineBest);
}

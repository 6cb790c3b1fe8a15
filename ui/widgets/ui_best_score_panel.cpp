/*
 * Moves the panel over a world point and sets its score through Init, so the number appears
 * without counting up.
 */
#include "ui/widgets/ui_best_score_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/ui_utils.h"

namespace Ovix::MoxaToolkit::UI {

void UIBestScorePanel::Setup(const eng::Vector3& position, int64_t score) {
  UIUtils::AlignToWorldPosition(position, GetComponent<eng::RectTransform>());
  if (UIIncrementableCounter* c = scoreCounter.get()) c->Init(score);
}

}  // namespace Ovix::MoxaToolkit::UI

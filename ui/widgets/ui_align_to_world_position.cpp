/*
 * Places an element over a world point or a scene node, falling back to its own rect transform,
 * which is looked up once and kept.
 */
#include "ui/widgets/ui_align_to_world_position.h"

#include "engine/core/game_object.h"
#include "toolkit/ui/ui_utils.h"

namespace Ovix::MoxaToolkit::UI {

void UIAlignToWorldPosition::AlignNow() {
  if (!rectTransform) rectTransform.Reset(GetComponent<eng::RectTransform>());
  UIUtils::AlignToWorldPosition(targetPosition, rectTransform.get());
}

void UIAlignToWorldTarget::AlignNow() {
  if (!rectTransform) rectTransform.Reset(GetComponent<eng::RectTransform>());
  // Without a target the element stays where it is.
  if (eng::Transform* t = target.get()) UIUtils::AlignToWorldObject(t, rectTransform.get());
}

}  // namespace Ovix::MoxaToolkit::UI

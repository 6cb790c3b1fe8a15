/*
 * Moves a rect between its own placement and a landscape one. Awake records the placement it
 * finds. Follow, run on enable and on each update, compares the screen's sides and rewrites the
 * rect only when the shape flips.
 */
#include "ui/widgets/ui_landscape_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace Ovix::MoxaToolkit::UI {

void UILandscapeRect::Awake() {
  eng::RectTransform* rt = gameObject().GetComponent<eng::RectTransform>();
  rect_ = rt;
  if (!rt) return;
  // Taken before Follow writes anything: portrait, and each value not given for landscape, falls
  // back to this copy.
  portrait_ = {rt->anchorMin,          rt->anchorMax, rt->pivot,
               rt->anchoredPosition(), rt->sizeDelta, transform().localScale()};
  captured_ = true;
}

void UILandscapeRect::OnEnable() { Follow(); }

void UILandscapeRect::Update() { Follow(); }

void UILandscapeRect::Follow() {
  eng::RectTransform* rt = rect_;
  if (!rt || !captured_) return;
  if (!canvases_) {
    eng::World* w = world();
    if (!w) return;
    canvases_ = &eng::CanvasSystem::Of(*w);
  }
  const eng::Vector2 screen = canvases_->screenSize();
  // Strictly wider, so a square screen counts as portrait.
  const int wanted = screen.x > screen.y ? 1 : 0;
  // applied_ starts at -1, so the first call writes whichever shape it finds.
  if (wanted == applied_) return;
  applied_ = wanted;
  const bool l = wanted == 1;
  rt->set_anchorMin(l && anchorMin ? *anchorMin : portrait_.anchorMin);
  rt->set_anchorMax(l && anchorMax ? *anchorMax : portrait_.anchorMax);
  rt->set_pivot(l && pivot ? *pivot : portrait_.pivot);
  rt->set_sizeDelta(l && sizeDelta ? *sizeDelta : portrait_.sizeDelta);
  rt->set_anchoredPosition(l && anchoredPosition ? *anchoredPosition : portrait_.anchoredPosition);
  transform().set_localScale(l && scale ? eng::Vector3(*scale) : portrait_.scale);
}

}  // namespace Ovix::MoxaToolkit::UI

/*
 * Frames a rectangular hole by setting the inner edges of four panels, each skipped when unset.
 */
#include "ui/tuto_overlay/ui_mask_tuto.h"

void UIMaskTuto::SetZone(const eng::Vector2& pos, const eng::Vector2& size) {
  // For pos (10, 50) and size (200, 100) the half size is (100, 50): top starts at y 100, bottom
  // ends at y 0, right starts at x 110 and left ends at x -90.
  const eng::Vector2 h = size * 0.5f;
  if (eng::RectTransform* t = top.get()) {
    t->set_offsetMin(eng::Vector2(0, pos.y + h.y));
    t->set_offsetMax(eng::Vector2(0, 0));
  }
  if (eng::RectTransform* b = bottom.get()) {
    b->set_offsetMin(eng::Vector2(0, 0));
    b->set_offsetMax(eng::Vector2(0, pos.y - h.y));
  }
  if (eng::RectTransform* r = right.get()) {
    // Height and vertical place go in first; the offset writes then read y back, so they change
    // only the horizontal edges.
    r->set_anchoredPosition(eng::Vector2(r->anchoredPosition().x, pos.y));
    r->set_sizeDelta(eng::Vector2(r->sizeDelta.x, size.y));
    r->set_offsetMin(eng::Vector2(pos.x + h.x, r->offsetMin().y));
    r->set_offsetMax(eng::Vector2(0, r->offsetMax().y));
  }
  if (eng::RectTransform* l = left.get()) {
    l->set_anchoredPosition(eng::Vector2(l->anchoredPosition().x, pos.y));
    l->set_sizeDelta(eng::Vector2(l->sizeDelta.x, size.y));
    l->set_offsetMin(eng::Vector2(0, l->offsetMin().y));
    l->set_offsetMax(eng::Vector2(pos.x - h.x, l->offsetMax().y));
  }
}

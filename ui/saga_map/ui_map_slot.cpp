/*
 * Chooses between three placements for the map panel from the root canvas's size, and shows or
 * hides what shares its place. Apply does all of it: Update calls it each frame and it returns
 * early while the width is unchanged, whereas enabling, toggling and a refresh that moved on force
 * it. The mode chosen by the button is kept while the screen is wide and counts again once it is
 * narrow.
 */
#include "ui/saga_map/ui_map_slot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

void UIMapSlot::Awake() {
  if (eng::Button* b = toggleButton.get()) b->onClick += eng::Bind(this, &UIMapSlot::Toggle);
}

void UIMapSlot::OnDestroy() {
  if (eng::Button* b = toggleButton.get()) b->onClick -= eng::Bind(this, &UIMapSlot::Toggle);
}

void UIMapSlot::OnEnable() { Apply(true); }

float UIMapSlot::CanvasWidth() const {
  eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
  eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  // Without a root canvas the column's own width is returned, which leaves no side room in Apply
  // and so gives a narrow layout with the default sideMinWidth.
  return root ? root->rectTransform().rect().width : columnWidth;
}

bool UIMapSlot::CanvasLandscape() const {
  eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
  eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!root) return false;
  const eng::Rect r = root->rectTransform().rect();
  return r.width > r.height;
}

void UIMapSlot::ShowMap(bool on) {
  mapMode_ = on;
  Apply(true);
}

void UIMapSlot::Update() {
  // A refresh that scrolls to a new level brings the map forward.
  if (const UISagaMap* m = map.get(); m && m->refreshCount() != seenRefresh_) {
    // Recorded even when the map does not come forward, so a win that passes while holdUpgrades is
    // set is not acted on later.
    seenRefresh_ = m->refreshCount();
    if (m->lastRefreshMovedOn() && !mapMode_ && !holdUpgrades) {
      mapMode_ = true;
      Apply(true);
    }
  }
  Apply(false);
}

void UIMapSlot::Apply(bool force) {
  const float w = CanvasWidth();
  // Forced calls skip this test because a mode change leaves the width as it was.
  if (!force && applied_ && w == appliedWidth_) return;
  applied_ = true;
  appliedWidth_ = w;
  // Room on each side of the centred column: a canvas 2400 wide leaves (2400 - 1080) / 2 = 660,
  // enough for the default 560, while 1920 leaves 420 and stays narrow.
  const float side = (w - columnWidth) / 2.0f;
  wide_ = side >= sideMinWidth;
  const bool showMap = wide_ || mapMode_;
  if (eng::RectTransform* r = mapPanel.get()) {
    if (wide_) {
      // Beside the column, on the left, full height.
      r->set_anchorMin({0.0f, 0.0f});
      r->set_anchorMax({0.0f, 1.0f});
      r->set_pivot({0.0f, 0.5f});
      // With 660 of side room and the defaults, 660 - 30 - 200 = 430, capped at narrowSize.x.
      const float width = std::min(side - sideMargin - std::max(sideLeftClear, sideMargin), narrowSize.x);
      // The anchors stretch vertically, so a negative height delta means the parent's height less
      // both margins.
      r->set_sizeDelta({width, -(sideTop + sideBottom)});
      // The left edge lands at 660 - 30 - 430 = 200, clear of the screen's edge, and the right
      // edge 30 short of the column. Half the difference of the margins recentres the panel when
      // they are unequal.
      r->set_anchoredPosition({side - sideMargin - width, (sideBottom - sideTop) / 2.0f});
    } else if (CanvasLandscape()) {
      r->set_anchorMin({1.0f, 1.0f});
      r->set_anchorMax({1.0f, 1.0f});
      r->set_pivot({1.0f, 1.0f});
      r->set_sizeDelta(narrowSize * landscapeScale);
      r->set_anchoredPosition(landscapePosition);
    } else {
      r->set_anchorMin({0.5f, 0.0f});
      r->set_anchorMax({0.5f, 0.0f});
      r->set_pivot({0.5f, 0.0f});
      r->set_sizeDelta(narrowSize);
      r->set_anchoredPosition(narrowPosition);
    }
    if (r->gameObject().activeSelf() != showMap) r->gameObject().SetActive(showMap);
  }
  // Beside the column the map takes nobody's place, so the shared objects stay visible there in
  // either mode.
  const bool sharedShown = wide_ || !mapMode_;
  for (auto& o : sharedWith)
    if (eng::GameObject* g = o.get(); g && g->activeSelf() != sharedShown) g->SetActive(sharedShown);
  if (eng::Button* b = toggleButton.get(); b && b->gameObject().activeSelf() == wide_)
    b->gameObject().SetActive(!wide_);
  if (eng::GameObject* g = toggleMapIcon.get(); g && g->activeSelf() != !mapMode_) g->SetActive(!mapMode_);
  if (eng::GameObject* g = toggleUpgradesIcon.get(); g && g->activeSelf() != mapMode_) g->SetActive(mapMode_);
  // A panel that changed size needs the map laid out again for its width.
  if (force || showMap)
    if (UISagaMap* m = map.get(); m && showMap) m->FitWidth();
}

#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "ui/saga_map/saga_map_def.h"
#include "ui/saga_map/ui_saga_map_button.h"
#include "ui/saga_map/ui_saga_map_zone.h"

class AppController;

// The vertical path of level buttons, rebuilt at every refresh from zone pieces stacked bottom
// to top and cycled for as many levels as are needed. It sits on the viewport (the container's
// parent): dragging and the mouse wheel scroll it; after a won level it jumps to the previous
// level and scrolls up to the new current one. Publishes "_GreyStartY", the height from which
// the art is greyed (the current button's, in reference units).
class UISagaMap : public eng::Behaviour,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler {
 public:
  eng::ObjectRef<SagaMapDef> sagaMapDef;
  eng::ObjectRef<eng::RectTransform> container;
  int32_t levelsAfter = 5;
  float gotoDeltaY = 0.0f;  // container units
  eng::ObjectRef<UISagaMapButton> buttonPrefab;
  eng::ObjectRef<eng::RectTransform> clouds;
  eng::Vector2 topCloudsAnchor{0.0f, 0.0f};
  float refWidth = 1080.0f;
  float marginTop = 0.0f;
  float smoothMoveTime = 0.1f;
  float wheelStep = 160.0f;   // container units per wheel notch
  float overscroll = 420.0f;  // container units a scroll may show beyond either end (the clouds)

  int64_t lastLevel = -1;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("sagaMapDef", sagaMapDef);
    v("container", container);
    v("levelsAfter", levelsAfter);
    v("gotoDeltaY", gotoDeltaY);
    v("buttonPrefab", buttonPrefab);
    v("clouds", clouds);
    v("topCloudsAnchor", topCloudsAnchor);
    v("refWidth", refWidth);
    v("marginTop", marginTop);
    v("smoothMoveTime", smoothMoveTime);
    v("wheelStep", wheelStep);
    v("overscroll", overscroll);
  }

  static constexpr const char* kGreyStartY = "_GreyStartY";

  void Setup(AppController* app);
  void Refresh(bool showStarsChange = true);
  void GotoToButton(int64_t index, bool instant = false);
  void DebugRefresh() { Refresh(true); }
  void GoTo0() { GotoToButton(0); }
  void GoTo50() { GotoToButton(50); }
  void GoTo99() { GotoToButton(99); }

  const std::vector<UISagaMapButton*>& allButtons() const { return allButtons_; }
  const std::vector<UISagaMapZone*>& zones() const { return zones_; }
  UISagaMapButton* currentButton() const { return currentButton_.get(); }
  const std::optional<eng::Vector3>& targetPos() const { return targetPos_; }
  // The container's height after the last refresh (zones counted + marginTop).
  float contentHeight() const { return contentHeight_; }
  // Counts refreshes; whether the last one scrolled on to a new current level.
  int refreshCount() const { return refreshCount_; }
  bool lastRefreshMovedOn() const { return lastMovedOn_; }
  // After the viewport changed width: the container scaled to it again, the view kept on the
  // level it was heading to.
  void FitWidth();

  void Update() override;
  void LateUpdate() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

 private:
  UISagaMapZone* CreateZone(const SagaMapZoneDef& def, int64_t start, float& y);
  void CreateClouds();
  // Moves the container by dy viewport units, within the map and its overscroll.
  void ScrollBy(float dy);
  float Scale() const;

  AppController* app_ = nullptr;
  std::vector<UISagaMapButton*> allButtons_;  // may hold nulls (missing slots)
  std::vector<UISagaMapZone*> zones_;
  eng::ObjectRef<UISagaMapButton> currentButton_;
  std::optional<eng::Vector3> targetPos_;  // container's local position in the viewport
  eng::Vector3 smoothVel_{0.0f};
  float contentHeight_ = 0.0f;
  bool dragging_ = false;
  int refreshCount_ = 0;
  bool lastMovedOn_ = false;
};

// A screen of its own showing the map.
class UISagaMapMenu : public eng::Behaviour {
 public:
  eng::ObjectRef<UISagaMap> map;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("map", map);
  }

  void Show(AppController* appController);
};

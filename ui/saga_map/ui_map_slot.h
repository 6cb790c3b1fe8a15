#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/saga_map/ui_saga_map.h"

// Where the main menu shows its map. On a wide screen (landscape) the map stands beside the
// menu's column, always visible; on a narrow one (portrait) it shares the upgrade panel's place
// and a button switches between the two. After a won level the map comes forward, so the
// player sees the road move on.
class UIMapSlot : public eng::Behaviour {
 public:
  eng::ObjectRef<UISagaMap> map;
  eng::ObjectRef<eng::RectTransform> mapPanel;
  std::vector<eng::ObjectRef<eng::GameObject>> sharedWith;  // hidden while the map shows there
  eng::ObjectRef<eng::Button> toggleButton;
  eng::ObjectRef<eng::GameObject> toggleMapIcon;       // shown while the upgrades are up
  eng::ObjectRef<eng::GameObject> toggleUpgradesIcon;  // shown while the map is up
  float columnWidth = 1080.0f;                         // the menu's own column, reference units
  float sideMinWidth = 560.0f;                         // room a side map needs on each side
  eng::Vector2 narrowPosition{0.0f, 430.0f};
  eng::Vector2 narrowSize{980.0f, 860.0f};
  // In a landscape window too narrow for a side map, the map takes the upgrade panel's place
  // there: top right, at this offset, narrowSize times landscapeScale.
  eng::Vector2 landscapePosition{-40.0f, -180.0f};
  float landscapeScale = 0.8f;
  float sideMargin = 30.0f;
  float sideLeftClear = 200.0f;  // kept free at the screen's left edge (the settings button)
  float sideTop = 40.0f;
  float sideBottom = 40.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("map", map);
    v("mapPanel", mapPanel);
    v("sharedWith", sharedWith);
    v("toggleButton", toggleButton);
    v("toggleMapIcon", toggleMapIcon);
    v("toggleUpgradesIcon", toggleUpgradesIcon);
    v("columnWidth", columnWidth);
    v("sideMinWidth", sideMinWidth);
    v("narrowPosition", narrowPosition);
    v("narrowSize", narrowSize);
    v("landscapePosition", landscapePosition);
    v("landscapeScale", landscapeScale);
    v("sideMargin", sideMargin);
    v("sideLeftClear", sideLeftClear);
    v("sideTop", sideTop);
    v("sideBottom", sideBottom);
  }

  bool wide() const { return wide_; }
  bool mapShown() const { return wide_ || mapMode_; }
  // Narrow screens: the map (true) or what it shares its place with.
  void ShowMap(bool on);
  // While set, a win does not bring the map forward (a lesson is pointing at the upgrades).
  bool holdUpgrades = false;
  void Toggle() { ShowMap(!mapMode_); }

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(bool force);
  float CanvasWidth() const;
  bool CanvasLandscape() const;
  bool wide_ = false;
  bool mapMode_ = false;
  bool applied_ = false;
  float appliedWidth_ = -1.0f;
  int seenRefresh_ = 0;
};

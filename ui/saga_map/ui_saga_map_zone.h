#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/rect_transform.h"
#include "ui/saga_map/saga_map_def.h"

class AppController;
class UISagaMapButton;

// A piece of the map's art with one slot per level, in level order.
class UISagaMapZone : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef<eng::RectTransform>> buttonsPositions;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("buttonsPositions", buttonsPositions);
  }

  const SagaMapZoneDef* Def() const { return def_; }
  int64_t StartLevelIdx() const { return startLevelIdx_; }

  void Setup(const SagaMapZoneDef* zoneDef, int64_t startLevelIdx);
  // A pooled copy of the button template placed on slot `indexInZone`, under `parent` (the
  // map's container), set up for its level; null, with an error, when the slot is missing.
  UISagaMapButton* CreateButton(AppController* app, UISagaMapButton* prefab, int32_t indexInZone, bool transition,
                                bool showStarsChange, eng::RectTransform& parent);

 private:
  const SagaMapZoneDef* def_ = nullptr;
  int64_t startLevelIdx_ = 0;
};

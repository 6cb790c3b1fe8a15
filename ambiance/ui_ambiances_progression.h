#pragma once
#include "ambiance/ui_ambiances_progression_level.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace Ambiance {

// Shows the current and the next theme and one dot per level of the current theme's run.
class UIAmbiancesProgression : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Image> thumbCurrent;
  eng::ObjectRef<eng::Image> thumbAfter;
  eng::ObjectRef<UIAmbiancesProgressionLevel> levelPrefab;
  eng::ObjectRef<eng::Transform> levelCont;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("thumbCurrent", thumbCurrent);
    v("thumbAfter", thumbAfter);
    v("levelPrefab", levelPrefab);
    v("levelCont", levelCont);
  }

  void Start() override;
  void OnDestroy() override;
  void Refresh();
};

}  // namespace Ambiance

#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "ui/widgets/ui_incrementable_counter.h"

namespace Ovix::MoxaToolkit::UI {

// The best-score flag over the piste: placed over a world point, showing the score.
class UIBestScorePanel : public eng::Behaviour {
 public:
  eng::ObjectRef<UIIncrementableCounter> scoreCounter;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("scoreCounter", scoreCounter);
  }

  void Setup(const eng::Vector3& position, int64_t score);
};

}  // namespace Ovix::MoxaToolkit::UI

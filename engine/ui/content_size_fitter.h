#pragma once
#include "engine/core/component.h"
#include "engine/ui/enum_io.h"
#include "engine/ui/layout_interfaces.h"

namespace eng {

// Sizes its own rect to the min or preferred size of the layout elements on its object
// (a layout group's content, a text's extent).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }

  void OnEnable() override;
  void OnDisable() override;
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

#pragma once
#include "engine/ui/graphic.h"

namespace Ovix::MoxaToolkit::UI {

// An invisible area that receives touches: every point of its rect is a hit, nothing is drawn.
class UITouchable : public eng::Graphic {
 public:
  void OnPopulateMesh(eng::UIMesh& mesh) override { mesh.Clear(); }
  bool Raycast(const eng::Vector2&) const override { return true; }
};

// A graphic with no look of its own, for touch areas and input blockers: draws nothing and
// never asks for a rebuild.
class UINonDrawingGraphic : public eng::Graphic {
 public:
  void OnPopulateMesh(eng::UIMesh& mesh) override { mesh.Clear(); }
  int Changes() const override { return kNoChange; }
};

}  // namespace Ovix::MoxaToolkit::UI

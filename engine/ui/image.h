#pragma once
#include "engine/core/reflect_refs.h"
#include "engine/ui/enum_io.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/sprite.h"

namespace eng {

// Draws a sprite (or plain colour) in its rect: stretched (Simple), nine-sliced with the
// sprite's border kept unscaled (Sliced), or partly filled (Filled: horizontally, vertically or
// radially by fillAmount, as gauges do).
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  ObjectRef<Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Horizontal fills grow from the left (0) or right (1); vertical from the bottom (0) or top
  // (1); radial sweeps start at the bottom (0), right (1), top (2) or left (3).
  int fillOrigin = 0;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("sprite", sprite);
    v("imageType", type);  // "type" names the component in JSON
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("fillOrigin", fillOrigin);
  }

  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(UIMesh& mesh) override;

  // Preferred size: the sprite's pixel size (0 without a sprite).
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  // Resizes the rect to the sprite's pixel size.
  void SetNativeSize();

 protected:
  int Changes() const override;
  void RememberInputs() override;

 private:
  struct Inputs {
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false, fillCenter = true, fillClockwise = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = -1.0f;
    int fillOrigin = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  Inputs built_;

  Rect DrawRect() const;
  void Simple(UIMesh& mesh, const Rect& r, Color32 c) const;
  void Sliced(UIMesh& mesh, const Rect& r, Color32 c) const;
  void Filled(UIMesh& mesh, const Rect& r, Color32 c) const;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::Image::Type, "Simple", "Sliced", "Filled");
ENG_NAMED_ENUM_IO(eng::Image::FillMethod, "Horizontal", "Vertical", "Radial360");

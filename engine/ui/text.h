#pragma once
#include <string>

#include "engine/ui/enum_io.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_generator.h"

namespace eng {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text drawn in DejaVu Sans, laid out in its rect (see GenerateText), with rich-text tags and
// inline icons from the world's SpriteRegistry. Its preferred size (unwrapped width; height at
// the rect's width) feeds layout groups and size fitters.
class Text : public Graphic, public ILayoutElement {
 public:
  Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

  std::string text;
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("text", text);
    v("fontStyle", fontStyle);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("lineSpacing", lineSpacing);
    v("supportRichText", supportRichText);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
  }

  void OnPopulateMesh(UIMesh& mesh) override;
  const Texture2D* mainTexture() const override;

  // Layout of the current text in the current rect (cached until an input changes).
  const TextLayout& layout();
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }

  // Settings for laying out this text in a rect of the given size.
  TextGenerationSettings GenerationSettings(const Vector2& extents) const;

 protected:
  int Changes() const override;
  void RememberInputs() override;

 private:
  // What the cached geometry was built from, besides the colour and the rect's size.
  struct Inputs {
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = -1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true, resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    float pixelScale = 1.0f;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  Inputs built_;
  std::string builtText_;

  float PixelScale() const;
  struct Cache {
    std::string text;
    TextGenerationSettings settings;
    TextLayout layout;
    TextScratch scratch;
    bool valid = false;
  };
  const TextLayout& Cached(Cache& cache, const TextGenerationSettings& s) const;
  mutable Cache drawCache_, widthCache_, heightCache_;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::FontStyle, "Normal", "Bold");
ENG_NAMED_ENUM_IO(eng::HorizontalWrapMode, "Wrap", "Overflow");
ENG_NAMED_ENUM_IO(eng::VerticalWrapMode, "Truncate", "Overflow");

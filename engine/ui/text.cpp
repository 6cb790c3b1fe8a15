/*
 * Lays out a string with the world's fonts and sprites, measures it for layout, and turns the
 * result into mesh quads. Settings are gathered afresh on each request and compared with those of
 * a cache, so text is generated again only when something differs. Drawing, preferred width and
 * preferred height each have their own cache.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace eng {

namespace {
// Decides whether a cached layout may be reused. A setting that affects layout but is not compared
// here would leave old geometry in use.
bool SameSettings(const TextGenerationSettings& a, const TextGenerationSettings& b) {
  return a.font == b.font && a.boldFont == b.boldFont && a.fontSize == b.fontSize && a.bold == b.bold &&
         a.color == b.color && a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
         a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.bestFit == b.bestFit &&
         a.minSize == b.minSize && a.maxSize == b.maxSize && a.extents == b.extents && a.pixelScale == b.pixelScale &&
         a.bake == b.bake && a.sprites == b.sprites;
}
}  // namespace

float Text::PixelScale() const {
  // A mirrored scale of -2 counts as 2, and a zero scale falls back to 1.
  float s = std::abs(transform().lossyScale().y);
  return s > 0.0f ? s : 1.0f;
}

TextGenerationSettings Text::GenerationSettings(const Vector2& extents) const {
  TextGenerationSettings s;
  World* w = world();
  // Falls back to the current world; with neither, the fonts and sprites keep their default
  // values.
  if (!w) w = World::Current();
  if (w) {
    auto& fonts = w->Service<FontLibrary>();
    s.font = fonts.Get(FontLibrary::Style::Normal);
    s.boldFont = fonts.Get(FontLibrary::Style::Bold);
    s.sprites = &w->Service<SpriteRegistry>();
  }
  s.fontSize = static_cast<float>(fontSize);
  s.bold = fontStyle == FontStyle::Bold;
  s.color = drawColor();
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.extents = extents;
  s.pixelScale = PixelScale();
  return s;
}

// The returned reference points into the cache, so its contents change when that cache is next
// regenerated. Separate caches keep measuring from evicting the drawn layout.
const TextLayout& Text::Cached(Cache& cache, const TextGenerationSettings& s) const {
  if (!cache.valid || cache.text != text || !SameSettings(cache.settings, s)) {
    GenerateTextInto(text, s, cache.layout, cache.scratch);
    cache.text = text;
    cache.settings = s;
    cache.valid = true;
  }
  return cache.layout;
}

const TextLayout& Text::layout() {
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2(0.0f);
  return Cached(drawCache_, GenerationSettings(size));
}

float Text::preferredWidth() const {
  TextGenerationSettings s = GenerationSettings(Vector2(0.0f));
  s.wrap = false;
  s.truncate = false;
  s.bestFit = false;
  s.bake = false;
  // A fixed colour keeps colour changes from forcing a new measurement.
  s.color = Color::white;
  return Cached(widthCache_, s).width;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  // Height is left at 0 because it is the value sought; truncation and best fit, which would
  // depend on it, are switched off.
  TextGenerationSettings s = GenerationSettings(Vector2(rt ? rt->rect().width : 0.0f, 0.0f));
  s.truncate = false;
  s.bestFit = false;
  s.bake = false;
  s.color = Color::white;
  return Cached(heightCache_, s).height;
}

// Reads the draw cache as it stands, without laying out, so it reflects the last layout() call and
// is null when that gave no quads.
const Texture2D* Text::mainTexture() const {
  const TextLayout& l = drawCache_.layout;
  return l.quads.empty() ? nullptr : l.quads.front().texture;
}

Text::Inputs Text::CurrentInputs() const {
  return Inputs{fontStyle,         fontSize,          alignment,       horizontalOverflow,
                verticalOverflow,  lineSpacing,       supportRichText, resizeTextForBestFit,
                resizeTextMinSize, resizeTextMaxSize, PixelScale()};
}

// Adds the text's own inputs to the base class's check. They are compared with what RememberInputs
// last stored, so a change keeps being reported until that runs.
int Text::Changes() const {
  bool same = text == builtText_ && CurrentInputs() == built_;
  return Graphic::Changes() | (same ? kNoChange : kShapeChanged);
}

void Text::RememberInputs() {
  Graphic::RememberInputs();
  built_ = CurrentInputs();
  // Comparing first avoids copying an unchanged string.
  if (builtText_ != text) builtText_ = text;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const TextLayout& l = layout();
  for (const TextQuad& q : l.quads) {
    // The texture is set for each quad because glyphs and inline icons can come from different
    // ones. Quad positions are relative to the rect, hence the added r.position().
    mesh.BeginRun(q.texture);
    mesh.AddQuad(q.min + r.position(), q.max + r.position(), q.uvMin, q.uvMax, q.color);
  }
}

}  // namespace eng

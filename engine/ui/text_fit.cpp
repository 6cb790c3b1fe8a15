#include "engine/ui/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

const char* ToString(TextFitFault fault) {
  switch (fault) {
    case TextFitFault::Truncated:
      return "truncated";
    case TextFitFault::WordSplit:
      return "word-split";
    case TextFitFault::OutsideRect:
      return "outside-rect";
    case TextFitFault::OutsideScreen:
      return "outside-screen";
    case TextFitFault::TooSmall:
      return "too-small";
    case TextFitFault::Overlap:
      return "overlap";
    case TextFitFault::Covered:
      return "covered";
  }
  return "?";
}

float MinimumGlyphPixels(const Vector2& screenSize) {
  return std::max(12.0f, 0.016f * std::min(screenSize.x, screenSize.y));
}

namespace {

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string Box(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "x %.0f..%.0f y %.0f..%.0f", r.xMin(), r.xMax(), r.yMin(), r.yMax());
  return buf;
}

// The screen box of a local box of a rect's transform (corners transformed, then bounded).
Rect ToScreen(const Transform& t, const Rect& local) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector2& c :
       {local.min(), local.max(), Vector2(local.xMin(), local.yMax()), Vector2(local.xMax(), local.yMin())}) {
    Vector3 w = t.TransformPoint(Vector3(c.x, c.y, 0.0f));
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool Inside(const Rect& inner, const Rect& outer, float tol) {
  return inner.xMin() >= outer.xMin() - tol && inner.xMax() <= outer.xMax() + tol &&
         inner.yMin() >= outer.yMin() - tol && inner.yMax() <= outer.yMax() + tol;
}

bool HasVisibleText(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\n' && c != '\t'; });
}

struct Shown {
  Text* text = nullptr;
  Image* image = nullptr;
  float alpha = 0.0f;
  std::optional<Rect> clip;
  Rect screen;  // text: ink box; image: rect box
  size_t order = 0;
};

}  // namespace

std::vector<TextFitProblem> CheckTextFit(CanvasSystem& canvases, const TextFitRules& rules) {
  std::vector<Shown> shown;
  for (Canvas* root : canvases.rootCanvases())
    for (const CanvasEntry& e : canvases.Graphics(*root)) {
      if (!e.shown || !e.graphic) continue;
      Shown s;
      s.alpha = e.groupAlpha * e.graphic->drawColor().a;
      if (s.alpha < 0.05f) continue;
      s.clip = e.clip;
      s.order = shown.size();
      RectTransform* rt = e.graphic->rectTransform();
      if (!rt) continue;
      if (auto* text = dynamic_cast<Text*>(e.graphic)) {
        if (!HasVisibleText(text->text)) continue;
        s.text = text;
      } else if (auto* image = dynamic_cast<Image*>(e.graphic)) {
        s.image = image;
        s.screen = ToScreen(rt->transform(), rt->rect());
      } else {
        continue;
      }
      shown.push_back(s);
    }

  const Vector2 screenSize = canvases.screenSize();
  const Rect screen(0.0f, 0.0f, screenSize.x, screenSize.y);
  std::vector<TextFitProblem> out;
  std::vector<const Shown*> checked;
  auto report = [&out](const Shown& s, TextFitFault f, std::string detail) {
    out.push_back({f, PathOf(s.text->gameObject()), s.text->text, std::move(detail)});
  };
  for (Shown& s : shown) {
    if (!s.text) continue;
    RectTransform& rt = *s.text->rectTransform();
    const Rect rect = rt.rect();
    const TextLayout& l = s.text->layout();
    const float pixelScale = std::abs(rt.transform().lossyScale().y);
    if (l.quads.empty()) {
      if (l.totalLines > 0)
        report(s, TextFitFault::Truncated, "no line fits a rect of height " + std::to_string(rect.height));
      continue;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const TextQuad& q : l.quads) {
      x0 = std::min(x0, q.min.x);
      y0 = std::min(y0, q.min.y);
      x1 = std::max(x1, q.max.x);
      y1 = std::max(y1, q.max.y);
    }
    const Rect inkLocal = Rect::MinMaxRect(x0, y0, x1, y1);  // origin at the rect's lower-left corner
    s.screen = ToScreen(rt.transform(), Rect(inkLocal.position() + rect.position(), inkLocal.size()));
    const Rect rectScreen = ToScreen(rt.transform(), rect);
    // Wholly under an opaque graphic drawn later: the player does not see it.
    const auto cover =
        std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(s.order) + 1, shown.end(),
                     [&](const Shown& o) { return o.image && o.alpha >= 0.95f && Inside(s.screen, o.screen, 0.0f); });
    if (cover != shown.end()) {
      report(s, TextFitFault::Covered, "by " + PathOf(cover->image->gameObject()) + " " + Box(cover->screen));
      continue;
    }
    // Scrolled out of its mask: not shown; cut by it: the list scrolls.
    if (s.clip && !s.clip->Overlaps(s.screen)) continue;
    const Rect visible =
        s.clip ? Rect::MinMaxRect(std::max(s.screen.xMin(), s.clip->xMin()), std::max(s.screen.yMin(), s.clip->yMin()),
                                  std::min(s.screen.xMax(), s.clip->xMax()), std::min(s.screen.yMax(), s.clip->yMax()))
               : s.screen;

    if (l.totalLines > static_cast<int>(l.lines.size()))
      report(s, TextFitFault::Truncated,
             std::to_string(l.lines.size()) + " of " + std::to_string(l.totalLines) + " lines shown in " +
                 Box(rectScreen));
    if (l.wordSplit) report(s, TextFitFault::WordSplit, "in " + Box(rectScreen));
    const float px = l.fontSizeUsed * pixelScale;
    if (!Inside(s.screen, rectScreen, std::max(rules.tolerancePixels, rules.overhangEm * px)))
      report(s, TextFitFault::OutsideRect, "ink " + Box(s.screen) + ", rect " + Box(rectScreen));
    if (!Inside(visible, screen, rules.tolerancePixels))
      report(s, TextFitFault::OutsideScreen, "ink " + Box(visible) + " on a " + Box(screen) + " screen");
    if (px < rules.minGlyphPixels - 0.01f) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%.1f px, the window needs %.1f px", px, rules.minGlyphPixels);
      report(s, TextFitFault::TooSmall, buf);
    }
    s.screen = visible;
    checked.push_back(&s);
  }
  for (size_t i = 0; i < checked.size(); ++i)
    for (size_t j = i + 1; j < checked.size(); ++j) {
      const Rect& a = checked[i]->screen;
      const Rect& b = checked[j]->screen;
      const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
      const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
      if (w > rules.tolerancePixels && h > rules.tolerancePixels)
        report(*checked[i], TextFitFault::Overlap,
               "ink " + Box(a) + " over " + PathOf(checked[j]->text->gameObject()) + " \"" + checked[j]->text->text +
                   "\" " + Box(b));
    }
  return out;
}

std::string Describe(const TextFitProblem& p) {
  return std::string(ToString(p.fault)) + " " + p.path + " \"" + p.text + "\": " + p.detail;
}

}  // namespace eng

/*
 * Collects 2D triangles into shared vertex and index arrays, with a list of commands marking which
 * index run uses which texture and clip. Setting a texture or pushing a clip only records state;
 * AddGeometry, which the other Add methods end in, asks Current for a command that matches it.
 * Several changes between two draws therefore cost no extra command.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
  texture_ = nullptr;
}

void DrawList::SetTexture(const Texture2D* texture) { texture_ = texture; }

void DrawList::PushClipRect(const Rect& rect) {
  Rect r = Rect::MinMaxRect(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax());
  if (!clipStack_.empty()) {
    const Rect& c = clipStack_.back();
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
    // Rectangles that do not overlap collapse to zero size instead of a negative one: x ranges 0
    // to 10 and 20 to 30 give x0 = 20 and a width of 0.
    r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  clipStack_.push_back(r);
}

void DrawList::PopClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

DrawCommand& DrawList::Current() {
  bool clip = !clipStack_.empty();
  Rect rect = clip ? clipStack_.back() : Rect();
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    if (last.texture == texture_ && last.clip == clip && (!clip || last.clipRect == rect)) return last;
    if (last.indexCount == 0) {
      last.texture = texture_;
      last.clip = clip;
      last.clipRect = rect;
      return last;
    }
  }
  DrawCommand c;
  c.texture = texture_;
  c.clip = clip;
  c.clipRect = rect;
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void DrawList::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  const UIVertex v[3] = {a, b, c};
  const uint32_t i[3] = {0, 1, 2};
  AddGeometry(v, i);
}

void DrawList::AddRect(const Rect& rect, const Rect& uv, const Color32& color) {
  const UIVertex v[4] = {{{rect.x, rect.y}, {uv.x, uv.y}, color},
                         {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, color},
                         {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y + uv.height}, color},
                         {{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, color}};
  const uint32_t i[6] = {0, 1, 2, 0, 2, 3};
  AddGeometry(v, i);
}

void DrawList::AddGeometry(std::span<const UIVertex> vertices, std::span<const uint32_t> indices) {
  // Without vertices, the size() - 1 below would wrap round to a huge index.
  if (vertices.empty() || indices.empty()) return;
  DrawCommand& cmd = Current();
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices become absolute, and one past the given vertices is clamped to the last: with 4
  // vertices, 9 is stored as base + 3.
  for (uint32_t i : indices)
    indices_.push_back(base + std::min<uint32_t>(i, static_cast<uint32_t>(vertices.size() - 1)));
  cmd.indexCount += static_cast<uint32_t>(indices.size());
}

}  // namespace eng

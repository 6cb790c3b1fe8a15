#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"

namespace eng {

class Texture2D;

struct UIVertex {
  Vector2 position;  // pixels, origin bottom-left
  Vector2 uv;
  Color32 color;
};

// A run of triangles sharing one texture and one clip rectangle.
struct DrawCommand {
  const Texture2D* texture = nullptr;  // null draws untextured (white)
  bool clip = false;
  Rect clipRect;  // pixels, origin bottom-left
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Immediate 2D geometry for the canvas and debug overlays: textured, vertex-coloured triangles in
// pixel coordinates, split into commands whenever the texture or clip rectangle changes. Drawn in
// order by UIRenderer::Draw.
class DrawList {
 public:
  void Clear();
  void SetTexture(const Texture2D* texture);
  // Clip rectangles nest: each pushed one is intersected with the current one.
  void PushClipRect(const Rect& rect);
  void PopClipRect();

  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
  // Axis-aligned quad; uv.x/y is the uv at the rect's bottom-left corner.
  void AddRect(const Rect& rect, const Rect& uv, const Color32& color);
  void AddRect(const Rect& rect, const Color32& color) { AddRect(rect, Rect(0, 0, 1, 1), color); }
  // Arbitrary geometry: indices are relative to the first of the given vertices.
  void AddGeometry(std::span<const UIVertex> vertices, std::span<const uint32_t> indices);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

 private:
  DrawCommand& Current();
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clipStack_;
  const Texture2D* texture_ = nullptr;
};

}  // namespace eng

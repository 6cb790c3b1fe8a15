#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

class Texture2D;

// A stretch of a mesh's indices drawn with one texture.
struct UIMeshRun {
  const Texture2D* texture = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// A graphic's geometry in its own rect's local space, before the canvas transforms it to
// screen pixels and appends it to the frame's DrawList.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIMeshRun> runs;  // empty: everything uses the graphic's main texture

  void Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  // Triangles added from now on sample texture (texts mix atlas pages and icons).
  void BeginRun(const Texture2D* texture) {
    if (!runs.empty() && runs.back().texture == texture) return;
    if (!runs.empty() && runs.back().indexCount == 0) runs.pop_back();
    runs.push_back(UIMeshRun{texture, static_cast<uint32_t>(indices.size()), 0});
  }
  uint32_t AddVertex(const Vector2& p, const Vector2& uv, Color32 c) {
    vertices.push_back(UIVertex{p, uv, c});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    if (!runs.empty()) runs.back().indexCount += 3;
  }
  // Axis-aligned quad from min to max with the given UV corners.
  void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, Color32 c) {
    uint32_t a = AddVertex(min, uvMin, c);
    uint32_t b = AddVertex(Vector2(min.x, max.y), Vector2(uvMin.x, uvMax.y), c);
    uint32_t d = AddVertex(max, uvMax, c);
    uint32_t e = AddVertex(Vector2(max.x, min.y), Vector2(uvMax.x, uvMin.y), c);
    AddTriangle(a, b, d);
    AddTriangle(d, e, a);
  }
};

}  // namespace eng

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/render/draw_list.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class World;

// A graphic hit by a ray cast through the interface.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw order inside the canvas; higher is in front
  Vector2 screenPosition{0.0f};
};

// A drawable graphic as the canvas walk found it.
struct CanvasEntry {
  Graphic* graphic;
  std::optional<Rect> clip;  // intersection of the masks above, screen pixels
  float groupAlpha;
  bool blocksRaycasts;
  int depth;
};

// Per-world keeper of the canvases: follows the screen size, keeps rects and layouts up to date,
// answers interface ray casts and draws them as an overlay pass of the render system.
class CanvasSystem : public WorldSystem {
 public:
  static CanvasSystem& Of(World& world);
  // The current world's system, or null without a world.
  static CanvasSystem* Current();

  int Order() const override { return 100; }
  void PollEvents(World& world) override;
  void Render(World& world) override;

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  // Root canvases in draw order (lowest sortingOrder first; ties in enable order).
  std::vector<Canvas*> rootCanvases() const;

  // Screen size in pixels: the override if set, else Screen's size (the window's drawable, or
  // the headless resolution).
  Vector2 screenSize() const;
  void SetScreenSizeOverride(std::optional<Vector2> size) { screenOverride_ = size; }

  // Scales, sizes, positions and lays out every canvas for the current screen size.
  void UpdateCanvases();
  // Graphics of one root canvas in draw order, with their clip and group state.
  std::vector<CanvasEntry> CollectGraphics(Canvas& root) const;
  // Every raycast-target graphic under the point, front to back.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // Triangles of every canvas in draw order, in screen pixels.
  void BuildDrawList(DrawList& out);
  // What the last rendered frame drew.
  const DrawList& lastDrawList() const { return drawList_; }

  ~CanvasSystem() override;

 private:
  void HookRenderer(World& world);

  std::vector<Canvas*> canvases_;
  std::optional<Vector2> screenOverride_;
  DrawList drawList_;
  int64_t tweenFrame_ = -1;
  bool hooked_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng

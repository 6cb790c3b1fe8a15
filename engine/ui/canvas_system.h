#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_node.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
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
  const CanvasNode* node;  // the graphic's object in the walk's cache
  bool shown;              // false for the graphic of a mask that hides it
};

// What the last walks had to redo (for tests of "work in proportion to change").
struct CanvasStats {
  int64_t walks = 0;
  int64_t nodesRescanned = 0;  // objects whose component or child lists changed
  int64_t layoutRebuilds = 0;  // layout subtrees rebuilt
  int64_t meshesRebuilt = 0;
};

// Per-world keeper of the canvases: follows the screen size, keeps rects and layouts up to date,
// answers interface ray casts and draws them as an overlay pass of the render system.
//
// One walk per frame (at the overlay pass when drawing, else at the start of the frame) visits
// each canvas tree through a cache of what every object holds (CanvasNode), syncs rects, notes
// what changed, rebuilds layout only above what changed and geometry only of graphics whose
// inputs changed. A steady frame allocates nothing.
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
  // Enabled graphics (Graphic::OnEnable/OnDisable), in no particular order.
  void AddGraphic(Graphic* g);
  void RemoveGraphic(Graphic* g);
  const std::vector<Graphic*>& graphics() const { return graphics_; }
  // Rebuilds every layout at the next walk (a layout component was enabled or disabled).
  void SetLayoutDirty() { layoutDirty_ = true; }
  const CanvasStats& stats() const { return stats_; }
  // Root canvases in draw order (lowest sortingOrder first; ties in enable order).
  std::vector<Canvas*> rootCanvases() const;

  // Screen size in pixels: the override if set, else Screen's size (the window's drawable, or
  // the headless resolution).
  Vector2 screenSize() const;
  void SetScreenSizeOverride(std::optional<Vector2> size) { screenOverride_ = size; }

  // Scales, sizes, positions and lays out every canvas for the current screen size (the walk).
  void UpdateCanvases();
  // Graphics of one root canvas in draw order, as the last walk found them.
  const std::vector<CanvasEntry>& Graphics(const Canvas& root) const;
  // Every raycast-target graphic under the point, front to back.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // The same into out (cleared first), reusing its storage.
  void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out);
  // Walks, then appends the triangles of every canvas in draw order, in screen pixels.
  void BuildDrawList(DrawList& out);
  // What the last rendered frame drew.
  const DrawList& lastDrawList() const { return drawList_; }

  ~CanvasSystem() override;

 private:
  struct Slot;
  struct WalkState;
  void HookRenderer(World& world);
  bool Visit(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize, WalkState st, Slot& slot,
             int& depth, bool refreshControls);
  void Relayout(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize, bool force);
  void Resync(CanvasNode& n, const RectTransform* parent, const Vector2& parentSize);
  void AppendMesh(DrawList& out, const UIMesh& mesh, const Texture2D* defaultTexture);

  CanvasNodePool nodePool_;                   // before slots_: their trees go first
  std::vector<std::unique_ptr<Slot>> slots_;  // one per registered canvas
  std::vector<Slot*> roots_;                  // active root canvases in draw order
  std::vector<Graphic*> graphics_;
  std::vector<UIVertex> vertexScratch_;
  std::vector<uint32_t> indexScratch_;
  CanvasStats stats_;
  bool layoutDirty_ = true;
  bool renders_ = false;  // a GL context draws the overlay, which walks
  std::optional<Vector2> screenOverride_;
  DrawList drawList_;
  int64_t tweenFrame_ = -1;
  bool hooked_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng

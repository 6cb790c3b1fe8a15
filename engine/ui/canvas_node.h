#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"

namespace eng {

class Behaviour;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
struct CanvasNode;

// Nodes of objects that left a canvas tree, kept with their lists' storage for the next object
// that joins one (pooled icons come and go every few frames).
class CanvasNodePool {
 public:
  std::unique_ptr<CanvasNode> Take(GameObject& g);
  // Returns the node and its subtree.
  void Give(std::unique_ptr<CanvasNode> node);
  size_t spare() const { return free_.size(); }

 private:
  std::vector<std::unique_ptr<CanvasNode>> free_;
};

// What one object of a canvas tree holds, cached for the canvas's per-frame walk so that a
// steady frame makes no component lookups. Each frame the walk checks the cache against the
// object (its component count and the id of its newest component, its children's identities)
// and rescans only what differs.
struct CanvasNode {
  GameObject* go = nullptr;
  int goId = 0;
  size_t componentCount = 0;
  int lastComponentId = 0;
  bool scanned = false;

  RectTransform* rect = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  std::vector<Behaviour*> masks;  // Mask and RectMask2D
  std::vector<Selectable*> selectables;
  bool hidesGraphic = false;  // computed per frame: an enabled Mask with showMaskGraphic off
  bool layoutController = false;
  bool layoutBelow = false;  // a layout controller here or below

  std::vector<std::unique_ptr<CanvasNode>> children;

  // Layout state from the last walk, for change detection.
  bool active = false;
  uint64_t shownGraphics = 0;  // bit i: graphics[i] was registered
  Vector2 size{0.0f};
  Vector2 anchorMin{-1.0f}, anchorMax{-1.0f}, pivot{-1.0f}, sizeDelta{-1.0f}, anchoredPosition{-1.0f};
  bool changed = true;  // set by the walk: something here or below changed this frame

  CanvasNode() = default;
  explicit CanvasNode(GameObject& g);
  // Makes this the fresh node of g, keeping the storage of its lists.
  void Reset(GameObject& g);
  // Rescans the components when they differ from the cache; true if it did.
  bool RefreshComponents();
  // Matches the child nodes to the object's children (reusing nodes of children that stay,
  // taking new ones from the pool and giving back those of children that left); true if they
  // differed.
  bool RefreshChildren(CanvasNodePool& pool);
  // Stores the rect's current inputs; true if they differ from the stored ones.
  bool RememberRect(const Vector2& newSize);

 private:
  std::vector<std::unique_ptr<CanvasNode>> spareChildren_;  // storage traded with children
};

}  // namespace eng

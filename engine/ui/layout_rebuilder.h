#pragma once

namespace eng {

class RectTransform;

// Runs the layout passes over a subtree: element sizes bottom-up, then controllers top-down,
// first horizontally, then vertically. Canvases rebuild their whole tree every frame; call
// ForceRebuildLayoutImmediate to read laid-out positions in the same frame.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Whether anything in the subtree takes part in layout (skips the passes for plain trees).
  static bool HasLayoutComponents(const RectTransform& root);
};

}  // namespace eng

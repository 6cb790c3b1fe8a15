#pragma once

namespace eng {
class Transform;
}

namespace Ovix::MoxaToolkit::Pooling {

struct TransformExtensions {
  // Empties a node: pool copies on it and below go back to their pools (the node itself too
  // when it is an in-use copy), then each remaining direct child, last first, is deactivated
  // and released (destroyed at the end of the frame when it is not a pool copy).
  static void ClearChildren(eng::Transform& node);
};

}  // namespace Ovix::MoxaToolkit::Pooling

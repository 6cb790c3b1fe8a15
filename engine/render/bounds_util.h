#pragma once
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace eng {

// The axis-aligned box holding box b after the affine transform m.
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m);

// The six planes of a view-projection matrix; boxes wholly outside one are not drawn.
struct Frustum {
  Vector4 planes[6];  // (normal, d): inside where dot(normal, p) + d >= 0

  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Intersects(const Bounds& b) const;
};

}  // namespace eng

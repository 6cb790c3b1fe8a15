#include "engine/render/bounds_util.h"

#include <cmath>

namespace eng {

Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  Vector3 c = Vector3(m * Vector4(b.center, 1.0f));
  // Extents of the rotated box: |M| applied to the extents (Arvo's method).
  Vector3 e(0.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * b.extents[col];
  Bounds out;
  out.center = c;
  out.extents = e;
  return out;
}

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
  // Gribb-Hartmann: the clip-space inequalities -w <= x, y, z <= w as world-space planes.
  auto row = [&](int r) { return Vector4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  f.planes[0] = r3 + r0;
  f.planes[1] = r3 - r0;
  f.planes[2] = r3 + r1;
  f.planes[3] = r3 - r1;
  f.planes[4] = r3 + r2;
  f.planes[5] = r3 - r2;
  for (auto& p : f.planes) {
    float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (l > 0) p /= l;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const auto& p : planes) {
    float r = b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
    float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    if (d + r < 0) return false;
  }
  return true;
}

}  // namespace eng

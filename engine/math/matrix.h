#pragma once
// 4x4 transform helpers over glm::mat4 (column-major, column vectors: M * p).
#include "engine/math/types.h"

namespace eng {

struct Matrix {
  static constexpr Matrix4x4 identity{1.0f};

  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);

  // Full projective transform of a point (divides by w).
  static Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
  // Affine transform of a point: faster, ignores the projective row.
  static Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p);
  // Direction: rotation and scale only.
  static Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);
  // General inverse; a singular matrix gives the zero matrix.
  static Matrix4x4 Inverse(const Matrix4x4& m);

  static Vector3 GetPosition(const Matrix4x4& m) { return Vector3(m[3]); }
  // Rotation of the basis: +Z follows the third column, +Y the second as closely as it can.
  static Quaternion GetRotation(const Matrix4x4& m);
  // Column lengths; x is negative for a mirroring matrix. Lossy under shear.
  static Vector3 GetLossyScale(const Matrix4x4& m);
  static void Decompose(const Matrix4x4& m, Vector3& position, Quaternion& rotation, Vector3& scale);
};

}  // namespace eng

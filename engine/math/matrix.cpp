/*
 * Builds, applies and takes apart 4x4 transforms. The first three columns hold the rotated, scaled
 * axes and the fourth the translation, so TRS writes columns directly and the getters read them
 * back. Decompose returns what TRS was given as long as the scale is positive or mirrored in x
 * only.
 */
#include "engine/math/matrix.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

Matrix4x4 Matrix::Translate(const Vector3& position) {
  Matrix4x4 m(1.0f);
  m[3] = Vector4(position, 1.0f);
  return m;
}

// Normalised first because a non-unit quaternion would not convert to a pure rotation.
Matrix4x4 Matrix::Rotate(const Quaternion& rotation) { return glm::mat4_cast(Quat::Normalize(rotation)); }

Matrix4x4 Matrix::Scale(const Vector3& scale) {
  Matrix4x4 m(1.0f);
  m[0][0] = scale.x;
  m[1][1] = scale.y;
  m[2][2] = scale.z;
  return m;
}

Matrix4x4 Matrix::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = Rotate(rotation);
  // Scaling the columns of the rotation equals Rotate * Scale without a full matrix product.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

Vector3 Matrix::MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  const Vector4 r = m * Vector4(p, 1.0f);
  // With w = 0 there is nothing to divide by, so xyz is returned as it is.
  return r.w != 0.0f ? Vector3(r) / r.w : Vector3(r);
}

Vector3 Matrix::MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
  return Vector3(m[0]) * p.x + Vector3(m[1]) * p.y + Vector3(m[2]) * p.z + Vector3(m[3]);
}

Vector3 Matrix::MultiplyVector(const Matrix4x4& m, const Vector3& v) {
  return Vector3(m[0]) * v.x + Vector3(m[1]) * v.y + Vector3(m[2]) * v.z;
}

Matrix4x4 Matrix::Inverse(const Matrix4x4& m) {
  const float det = glm::determinant(m);
  // A NaN or infinite determinant also gives the zero matrix.
  if (det == 0.0f || !std::isfinite(det)) return Matrix4x4(0.0f);
  return glm::inverse(m);
}

Quaternion Matrix::GetRotation(const Matrix4x4& m) {
  // Built from the forward and up columns, so a zero or mirrored x column does not spoil it.
  return Quat::LookRotation(Vector3(m[2]), Vector3(m[1]));
}

Vector3 Matrix::GetLossyScale(const Matrix4x4& m) {
  const glm::mat3 basis(m);
  // The determinant shows that the matrix mirrors but not along which axis, so the sign goes to x,
  // the column GetRotation ignores. A scale of (1, -1, 1) comes back as (-1, 1, 1) with a half
  // turn about Z.
  const float sign = glm::determinant(basis) < 0.0f ? -1.0f : 1.0f;
  return {sign * Vec3::Magnitude(basis[0]), Vec3::Magnitude(basis[1]), Vec3::Magnitude(basis[2])};
}

void Matrix::Decompose(const Matrix4x4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
  position = GetPosition(m);
  rotation = GetRotation(m);
  scale = GetLossyScale(m);
}

}  // namespace eng

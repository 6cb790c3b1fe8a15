/*
 * Reorders vector components without changing their values. The two rotations undo each other: zxy
 * turns (1, 2, 3) into (3, 1, 2), and yzx turns that back into (1, 2, 3). The Vector3 overloads of
 * yx and xy drop z.
 */
#pragma once
#include "engine/math/types.h"

// Components of a vector in the order the name says; Extend appends z.
struct VectorSwizzle {
  static eng::Vector2 yx(const eng::Vector2& v) { return {v.y, v.x}; }
  static eng::Vector2 yx(const eng::Vector3& v) { return {v.y, v.x}; }
  static eng::Vector2 xy(const eng::Vector3& v) { return {v.x, v.y}; }
  static eng::Vector3 Extend(const eng::Vector2& v, float z) { return {v.x, v.y, z}; }
  static eng::Vector3 xzy(const eng::Vector3& v) { return {v.x, v.z, v.y}; }
  static eng::Vector3 zxy(const eng::Vector3& v) { return {v.z, v.x, v.y}; }
  static eng::Vector3 zyx(const eng::Vector3& v) { return {v.z, v.y, v.x}; }
  static eng::Vector3 yxz(const eng::Vector3& v) { return {v.y, v.x, v.z}; }
  static eng::Vector3 yzx(const eng::Vector3& v) { return {v.y, v.z, v.x}; }
};

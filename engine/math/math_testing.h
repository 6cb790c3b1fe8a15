/*
 * Supplies gtest predicate formatters for vectors and rotations, wrapped in macros so that a
 * failed check prints both expressions and the values or angle behind it. Vectors are compared
 * component by component, rotations by the angle between them.
 */
#pragma once
// Test-only comparisons for vectors and rotations (included by the *_test.cpp files).
#include <sstream>

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng::testing {

// Works for any type with a static length() and an indexable, streamable component.
template <typename V>
std::string Show(const V& v) {
  std::ostringstream s;
  s << "(";
  for (int i = 0; i < V::length(); ++i) s << (i ? ", " : "") << v[i];
  s << ")";
  return s.str();
}

template <typename V>
::testing::AssertionResult VecNear(const char* ae, const char* be, const char*, const V& a, const V& b, float tol) {
  for (int i = 0; i < V::length(); ++i) {
    // Written as a negated <= so that a NaN component fails; a plain > would let it pass.
    if (!(std::fabs(a[i] - b[i]) <= tol)) {
      return ::testing::AssertionFailure()
             << ae << " = " << Show(a) << " but " << be << " = " << Show(b) << " (tolerance " << tol << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Same rotation (q and -q included), within tolDegrees.
inline ::testing::AssertionResult SameRotation(const char* ae, const char* be, const char*, const Quaternion& a,
                                               const Quaternion& b, float tolDegrees) {
  const float angle = Quat::Angle(a, b);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ae << " and " << be << " differ by " << angle << " degrees";
}

}  // namespace eng::testing

// EXPECT_PRED_FORMAT3 also passes the text of all three arguments, hence the unnamed third string
// parameter in both functions.
#define EXPECT_VEC_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::eng::testing::VecNear, a, b, tol)
#define EXPECT_SAME_ROTATION(a, b, tol) EXPECT_PRED_FORMAT3(::eng::testing::SameRotation, a, b, tol)

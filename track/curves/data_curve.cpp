#include "track/curves/data_curve.h"

#include <cmath>

namespace {

// Past the list the widths form a geometric series. With a multiplier of 1 or more, stepping
// one at a time can take billions of iterations, and never ends once the width falls below the
// rounding of xValue (multiplier 1, large xValue). After this many steps past the list, or as
// soon as a step no longer changes xValue, the rest is solved in closed form. Below 1 the widths shrink until they
// reach 0, which ends the walk in a bounded number of steps.
constexpr int kMaxSteppedPastList = 1024;

// Fractional number of steps covered by x, the first of width w and each next one m >= 1
// times the previous.
double StepsCoveredInClosedForm(double x, double w, double m) {
  if (m == 1.0) return x / w;
  // Whole steps n: the largest with w (m^n - 1) / (m - 1) <= x.
  const double n = std::floor(std::log1p(x * (m - 1.0) / w) / std::log(m));
  const double consumed = w * (std::pow(m, n) - 1.0) / (m - 1.0);
  return n + std::fmax(0.0, x - consumed) / (w * std::pow(m, n));
}

}  // namespace

float DataCurve::Evaluate(float xValue) const {
  const int count = static_cast<int>(steps.size());
  int index = 0;
  float width = 0.0f;
  for (;;) {
    if (index < count) {
      width = static_cast<float>(steps[static_cast<size_t>(index)]);
    } else if (width > 0.0f) {
      width *= infiniteStepsMultiplier;
      const bool stalled = xValue - width == xValue;
      if (infiniteStepsMultiplier >= 1.0f && xValue >= width && (stalled || index - count >= kMaxSteppedPastList)) {
        const double more = StepsCoveredInClosedForm(xValue, width, infiniteStepsMultiplier);
        return static_cast<float>(index + more);
      }
    } else {
      return static_cast<float>(index);
    }
    if (xValue < width) return static_cast<float>(index) + xValue / width;
    xValue -= width;
    ++index;
  }
}

float DataCurve::GetStepCumul(int32_t index) const {
  if (index < 0 || steps.empty()) return 0.0f;
  const int count = static_cast<int>(steps.size());
  float sum = 0.0f;
  for (int i = 0; i <= index && i < count; ++i) sum += static_cast<float>(steps[static_cast<size_t>(i)]);
  float width = static_cast<float>(steps.back());
  for (int i = count; i <= index; ++i) {
    width *= infiniteStepsMultiplier;
    sum += width;
  }
  return sum;
}

float DataCurve::GetStepNoCumul(int32_t index) const {
  if (index < 0 || steps.empty()) return 0.0f;
  const int count = static_cast<int>(steps.size());
  const int last = index < count ? index : count - 1;
  float width = static_cast<float>(steps[static_cast<size_t>(last)]);
  for (int i = count; i <= index; ++i) width *= infiniteStepsMultiplier;
  return width;
}

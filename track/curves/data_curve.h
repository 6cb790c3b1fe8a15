#pragma once
#include <cstdint>
#include <vector>

// A stepped curve: turns an accumulated amount into a fractional step index (an experience
// total into a level). Steps past the list keep growing by infiniteStepsMultiplier each.
struct DataCurve {
  std::vector<int32_t> steps;  // width of each step in input units, step 0 first
  float infiniteStepsMultiplier = 1.0f;

  // Index of the step xValue falls in plus the fraction of that step covered. 0 for an empty
  // list; one step past the list when the last width is 0.
  float Evaluate(float xValue) const;
  // Sum of the widths of steps 0..index inclusive; 0 for a negative index.
  float GetStepCumul(int32_t index) const;
  // Width of step index; 0 for a negative index or an empty list.
  float GetStepNoCumul(int32_t index) const;

  template <class V>
  void Reflect(V& v) {
    v("steps", steps);
    v("infiniteStepsMultiplier", infiniteStepsMultiplier);
  }
};

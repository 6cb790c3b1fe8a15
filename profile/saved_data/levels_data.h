/*
 * Holds one level's saved score and stars, which SavedData::Sanitize limits to non-negative and
 * 0..3.
 */
#pragma once
#include <cstdint>

// One level's result.
struct LevelsData {
  int64_t score = 0;
  int32_t starsCount = 0;

  template <class V>
  void Reflect(V& v) {
    v("score", score);
    v("starsCount", starsCount);
  }
};

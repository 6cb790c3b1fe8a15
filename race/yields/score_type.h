#pragma once
#include <cstdint>

// What a score increment was earned for.
enum class ScoreType : int32_t { DEFAULT_SCORE = 0 };

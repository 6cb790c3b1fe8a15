/*
 * Maps levels to themes and themes back to list positions.
 */
#include "ambiance/ambiances_def.h"

#include <algorithm>

namespace Ambiance {

int32_t AmbiancesDef::ProgressionIndexOfLevel(int32_t levelIdx) const {
  const auto n = static_cast<int32_t>(ambiances.size());
  if (n == 0) return -1;
  // A count of zero or less acts as 1, which also avoids dividing by zero.
  const int32_t per = std::max<int32_t>(1, changeAmbianceSectionCount);
  const int32_t level = std::max<int32_t>(0, levelIdx);
  // With two themes and three levels each, level 4 gives 1 and level 6 gives 2 % 2 = 0.
  return (level / per) % n;
}

AmbianceDef* AmbiancesDef::GetAmbianceForLevel(int32_t levelIdx) const {
  const int32_t i = ProgressionIndexOfLevel(levelIdx);
  return i < 0 ? nullptr : ambiances[static_cast<size_t>(i)].get();
}

int32_t AmbiancesDef::IndexOf(const AmbianceDef* def) const {
  // Without this, null would match an unset reference in the list.
  if (!def) return -1;
  for (size_t i = 0; i < ambiances.size(); ++i)
    if (ambiances[i].get() == def) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace Ambiance

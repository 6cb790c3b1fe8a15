/*
 * Drives shapes from outside through their public lookups and resets: one helper collects coloured
 * world points, one empties a cache and fills it again, one trims it on a timer.
 */
#include "toolkit/positions/positions_editor_aids.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Ovix::Positions {

std::vector<std::pair<eng::Vector3, eng::Color>> PositionsDisplay::Points() {
  std::vector<std::pair<eng::Vector3, eng::Color>> out;
  PositionsDef* s = source.get();
  if (!s) return out;
  eng::Vector3 p;
  for (int32_t i = 0; i < displayMax; ++i) {
    if (!s->GetLocalPositionIndex(i, p)) break;
    // The scale follows displayMax, not the number found: with 100, index 99 is pure blue and a
    // shape that ends sooner stops short of it. A displayMax of 1 would divide by zero, so it
    // gives red.
    const float t = displayMax > 1 ? static_cast<float>(i) / static_cast<float>(displayMax - 1) : 0.0f;
    out.emplace_back(s->transform().TransformPoint(p), eng::Color(1.0f - t, 0.0f, t, 1.0f));
  }
  return out;
}

void PositionsForceCount::OnValidate() {
  PositionsDef* s = source.get();
  if (!s) return;
  s->ResetAllCache();
  eng::Vector3 p;
  for (int32_t i = 0; i < forceCount; ++i)
    if (!s->GetLocalPositionIndex(i, p))
      eng::Debug::LogWarning("Failed to force position index " + std::to_string(i), this);
}

void ResetPositionsTimer::Update() {
  const float now = eng::Time::time();
  if (now < nextUpdateTime) return;
  nextUpdateTime = now + cooldown;
  if (PositionsDef* s = cachedPositions.get()) s->ResetCache(startIndexToReset);
}

}  // namespace Ovix::Positions

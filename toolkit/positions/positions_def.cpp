/*
 * Answers numbered local positions, either straight from a shape's formula or from a cache filled
 * as far as the index asked for. GetLocalPositionIndex chooses between the two; the other methods
 * fill, trim, store and restore the cache it reads, and computed_ tells it when a cache-only shape
 * must not be computed again.
 */
#include "toolkit/positions/positions_def.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Ovix::Positions {

void SerializedPositions::OnBeforeSerialize() {
  if (owner) owner->OnBeforeSerialize();
}

void SerializedPositions::OnAfterDeserialize() {
  if (owner) owner->OnAfterDeserialize();
}

void PositionsDef::OnBeforeSerialize() {
  if (ForceUseCache()) useCache = true;
  if (serialize)
    serializedPositions.positions = cachedPositions;
  else
    serializedPositions.positions.clear();
}

void PositionsDef::OnAfterDeserialize() {
  if (ForceUseCache()) useCache = true;
  if (serialize) {
    cachedPositions = serializedPositions.positions;
    // An empty stored copy leaves this false, so a cache-only shape still computes itself at its
    // first lookup.
    computed_ = !cachedPositions.empty();
  }
}

bool PositionsDef::GetLocalPositionIndexInternal(int32_t, eng::Vector3& pos) {
  pos = eng::Vector3(0);
  eng::Debug::LogError(
      "GetLocalPositionIndexInternal not implemented for this position def. Maybe set ForceUseCache to true ? ", this);
  return false;
}

void PositionsDef::UpdateCachedPositions(int32_t from, int32_t to) {
  eng::Vector3 p;
  for (int32_t i = from; i <= to; ++i)
    if (GetLocalPositionIndexInternal(i, p)) cachedPositions.push_back(p);
}

void PositionsDef::ResetCache(int32_t startIndex) {
  if (startIndex < 0) startIndex = 0;
  if (cachedPositions.size() >= static_cast<size_t>(startIndex))
    cachedPositions.erase(cachedPositions.begin() + startIndex, cachedPositions.end());
  computed_ = false;
}

bool PositionsDef::GetLocalPositionIndex(int32_t index, eng::Vector3& pos) {
  pos = eng::Vector3(0);
  if (index < 0) {
    eng::Debug::LogError("Positions " + gameObject().name() + ": negative index " + std::to_string(index), this);
    return false;
  }
  if (busy_) {
    eng::Debug::LogError("Positions " + gameObject().name() + ": its positions depend on themselves", this);
    return false;
  }
  // Stays set while the shape's own code runs, so a chain of sources leading back here is refused
  // above. Every path from here on must reach the line that clears it.
  busy_ = true;
  bool ok = false;
  if (!UseCache()) {
    ok = GetLocalPositionIndexInternal(index, pos);
  } else {
    const int32_t max = GetMaxCount();
    // Cache-only shapes such as PosShapePoisson report their cache's size, which is 0 before the
    // first fill; taken as a bound, it would keep them empty for ever.
    const bool bounded = max >= 0 && !ForceUseCache();
    if (index >= static_cast<int32_t>(cachedPositions.size()) && !(bounded && index >= max) &&
        index < kMaxCachedIndex && !(ForceUseCache() && computed_))
      UpdateCachedPositions(static_cast<int32_t>(cachedPositions.size()), index);
    if (index < static_cast<int32_t>(cachedPositions.size())) {
      pos = cachedPositions[static_cast<size_t>(index)];
      ok = true;
    }
  }
  busy_ = false;
  return ok;
}

}  // namespace Ovix::Positions

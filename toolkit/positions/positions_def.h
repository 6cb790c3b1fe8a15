#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace Ovix::Positions {

class PositionsDef;

// The stored copy of a shape's cache. Its hooks run around writing, reading and copying the
// shape, which is how a shape saved with `serialize` comes back with its positions.
struct SerializedPositions {
  std::vector<eng::Vector3> positions;
  PositionsDef* owner = nullptr;  // set by the shape; not stored

  SerializedPositions() = default;
  explicit SerializedPositions(PositionsDef* o) : owner(o) {}
  // A copy keeps its own owner.
  SerializedPositions(const SerializedPositions& o) : positions(o.positions) {}
  SerializedPositions& operator=(const SerializedPositions& o) {
    positions = o.positions;
    return *this;
  }

  void OnBeforeSerialize();
  void OnAfterDeserialize();

  template <class V>
  void Reflect(V& v) {
    v("positions", positions);
  }
};

// Base of every shape: numbered local positions, answered by a formula or from a cache that
// grows on demand. A lookup never throws and never loops without end: a negative index is an
// error naming the object, an index beyond the shape's positions is false and the zero vector.
class PositionsDef : public eng::Behaviour {
 public:
  // Caches grow one index at a time; past this a lookup is refused rather than filling memory.
  static constexpr int32_t kMaxCachedIndex = 1 << 20;

  std::vector<eng::Vector3> cachedPositions;
  bool useCache = false;
  bool serialize = false;
  SerializedPositions serializedPositions{this};

  PositionsDef() = default;
  PositionsDef(const PositionsDef&) = delete;
  PositionsDef& operator=(const PositionsDef&) = delete;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("useCache", useCache);
    v("serialize", serialize);
    v("serializedPositions", serializedPositions);
  }

  // Before saving: the stored copy takes the cache (when `serialize`). After loading: the
  // cache takes the stored copy. Both switch cache-only shapes to the cache.
  virtual void OnBeforeSerialize();
  virtual void OnAfterDeserialize();
  // The shape can only answer from its cache.
  virtual bool ForceUseCache() const { return false; }
  // How many positions the shape gives; -1 for unbounded.
  virtual int32_t GetMaxCount() const { return -1; }
  virtual bool GetLocalPositionIndexInternal(int32_t index, eng::Vector3& pos);
  // Fills the cache up to `to` (cache-only shapes compute it whole).
  virtual void UpdateCachedPositions(int32_t from, int32_t to);
  // Forgets the cached positions from startIndex on.
  virtual void ResetCache(int32_t startIndex);

  bool UseCache() const { return ForceUseCache() || useCache; }
  bool GetLocalPositionIndex(int32_t index, eng::Vector3& pos);
  void ResetAllCache() { ResetCache(0); }

 protected:
  // Cache-only shapes compute once until reset: asking for more than they have does not
  // recompute (and, for random shapes, move) the positions already handed out.
  bool computed_ = false;

 private:
  bool busy_ = false;  // a lookup that comes back into itself (a modifier fed by itself)
};

}  // namespace Ovix::Positions

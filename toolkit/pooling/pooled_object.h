#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace Ovix::MoxaToolkit::Pooling {

// Marks a template (on its root object) and its copies as poolable. Neither field is stored:
// every copy starts as "belongs to no pool, in use" and the pool sets it up.
class PooledObject : public eng::Behaviour {
 public:
  int32_t PoolId() const { return poolId; }
  bool Used() const { return used; }

  // Handed out: used, then OnReset on every listener of the tree.
  void Use();
  // Back in the pool: not used, then OnRelease on every listener of the tree.
  void Release();
  void AddToPool(int32_t id) { poolId = id; }
  void RemoveFromPool() { poolId = -1; }

  void OnDestroy() override;

 private:
  int32_t poolId = -1;
  bool used = true;
};

}  // namespace Ovix::MoxaToolkit::Pooling

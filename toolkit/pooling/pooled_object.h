#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace Ovix::MoxaToolkit::Pooling {

class PooledObjectListener;
class PoolsManager;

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
  friend class PoolsManager;
  struct Listener {
    eng::ObjectRef<eng::Component> component;
    PooledObjectListener* listener;
  };
  // Calls fn on every listener of the tree, in hierarchy order. The list is cached and rebuilt
  // when the tree's structure version moves (components or children added, removed, reordered).
  void Notify(void (PooledObjectListener::*fn)());
  void CollectListeners(std::vector<Listener>& out);

  int32_t poolId = -1;
  bool used = true;
  mutable int32_t usedSlot_ = -1;  // index in the pool's in-use list (pool bookkeeping)
  std::vector<Listener> listeners_;
  uint64_t listenersVersion_ = 0;  // structure version the cache was built at; 0 = never
  int notifying_ = 0;
  std::vector<const eng::GameObject*> walk_;  // CollectListeners' stack, kept for reuse
};

}  // namespace Ovix::MoxaToolkit::Pooling

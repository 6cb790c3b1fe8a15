#include "toolkit/pooling/pooled_object.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/pooling/pooled_object_listener.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit::Pooling {

void PooledObject::Use() {
  used = true;
  // Listeners are collected first: a reset may spawn or release objects inside the tree.
  for (auto* l : gameObject().GetComponentsInChildren<PooledObjectListener>(true)) l->OnReset();
}

void PooledObject::Release() {
  used = false;
  for (auto* l : gameObject().GetComponentsInChildren<PooledObjectListener>(true)) l->OnRelease();
}

void PooledObject::OnDestroy() {
  if (poolId == -1) return;
  eng::Debug::LogWarning("Pooled object " + gameObject().name() +
                             "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager",
                         this);
  // Keep the pool's bookkeeping true: a destroyed copy is neither free nor in use.
  if (PoolsManager* m = PoolsManager::Instance()) m->Forget(*this);
}

}  // namespace Ovix::MoxaToolkit::Pooling

#include "track/objects/destructible_static_split.h"

#include "engine/core/instantiate.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/objects/destructable_obstacle.h"

using Ovix::MoxaToolkit::Pooling::PooledObject;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

void DestructibleStaticSplit::StartDestruction() {
  gameObject().SetActive(false);
  eng::GameObject* broken = objectToInstanciateWhenDetroyed.get();
  if (!broken || objInstante) return;  // no broken view: the obstacle just disappears
  // Through the pool: breaking the same obstacle on every replay reuses one broken view.
  eng::Transform* parent = transform().parent();
  eng::GameObject* copy =
      PoolsManager::InstantiatePrefab(broken, parent, eng::Vector3(0), transform().localRotation(), false);
  if (!copy) return;
  copy->transform().set_localScale(transform().localScale());
  if (auto* view = copy->GetComponent<DestructableObstacle>()) view->owner = this;
  objInstante = copy;
  copy->SetActive(true);
}

void DestructibleStaticSplit::ResetScript() {
  if (eng::GameObject* copy = objInstante.get()) {
    // The view may have released itself already and been handed to another obstacle.
    auto* view = copy->GetComponent<DestructableObstacle>();
    if (!view || view->owner.get() == this) {
      if (view) view->owner.Reset();
      auto* pooled = copy->GetComponent<PooledObject>();
      if (pooled && pooled->PoolId() != -1 && PoolsManager::Instance())
        PoolsManager::ReleaseObject(copy);
      else
        eng::DestroyImmediate(copy);
    }
  }
  objInstante.Reset();
  gameObject().SetActive(true);
}

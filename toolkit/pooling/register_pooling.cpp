/*
 * Enters four pooling component types in the engine's component registry. Call it before loading
 * JSON that names one of them, and add new pooling components to the same list.
 */
#include "toolkit/pooling/register_pooling.h"

#include "engine/core/component_type.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/prefab_spawner.h"

namespace Ovix::MoxaToolkit::Pooling {

void RegisterPoolingComponents() {
  eng::ComponentRegistry::Register<PooledObject>();
  eng::ComponentRegistry::Register<PoolsManager>();
  eng::ComponentRegistry::Register<PrefabSpawner>();
  eng::ComponentRegistry::Register<DelayedDestroy>();
}

}  // namespace Ovix::MoxaToolkit::Pooling

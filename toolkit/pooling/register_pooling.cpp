/*
 * Registers each pooling component type with the engine through its own RegisterComponent call,
 * which must happen before any data naming these types is loaded.
 */
#include "toolkit/pooling/register_pooling.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/prefab_spawner.h"

namespace Ovix::MoxaToolkit::Pooling {

void RegisterPoolingComponents() {
  eng::RegisterComponent<PooledObject>();
  eng::RegisterComponent<PoolsManager>();
  eng::RegisterComponent<PrefabSpawner>();
  eng::RegisterComponent<DelayedDestroy>();
}

}  // namespace Ovix::MoxaToolkit::Pooling

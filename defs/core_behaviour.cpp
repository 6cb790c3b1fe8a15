#include "defs/core_behaviour.h"

#include <stdexcept>

#include "defs/core_def_provider.h"
#include "engine/core/game_object.h"

::CoreDef* CoreBehaviour::CoreDef() {
  if (::CoreDef* cached = coreDef.get()) return cached;
  // Inactive ancestors count too: a provider describes its subtree whatever its state.
  auto* provider = GetComponentInParent<CoreDefProvider>(true);
  if (!provider)
    throw std::runtime_error(
        "Object " + gameObject().name() +
        " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef reference");
  // A provider left empty would hand out null to code that dereferences it at once.
  if (!provider->coreDef)
    throw std::runtime_error("Object " + gameObject().name() + " found the CoreDefProvider of " +
                             provider->gameObject().name() + " but its coreDef is not set");
  coreDef = provider->coreDef;
  return coreDef.get();
}

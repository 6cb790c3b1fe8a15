#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"

namespace eng {
class GameObject;
}

namespace Ovix::Damageable {

// Who dealt a hit; none for damage without a source.
struct DamagerData {
  eng::ObjectRef<eng::GameObject> damager;
};

struct DamageableHitData {
  DamagerData damager;
  int32_t initialDamage = 0;    // asked
  int32_t effectiveDamage = 0;  // hit points actually removed
};

struct DamageableDieData {
  DamagerData killer;
};

struct DamageableHealData {
  int32_t initialHeal = 0;    // asked
  int32_t effectiveHeal = 0;  // hit points actually added
};

}  // namespace Ovix::Damageable

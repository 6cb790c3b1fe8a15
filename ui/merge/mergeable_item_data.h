#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/sprite.h"

namespace Ovix::MoxaToolkit::UI {

class UIMergeableItemSlot;

// One item of a merge ring: owned by whoever made it, shared with the slot that shows it.
struct MergeableItemData {
  eng::ObjectRef<eng::Sprite> sprite;
  std::string type;  // items merge only with the same type
  int32_t mult = 1;  // merging triples it
  std::any customData;
  eng::ObjectRef<UIMergeableItemSlot> customSlot;  // a slot look instead of the screen's default
};

}  // namespace Ovix::MoxaToolkit::UI

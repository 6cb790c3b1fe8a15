/*
 * Registers the merge UI's component types with the engine's serialization.
 */
#include "ui/merge/register_ui_merge.h"

#include "engine/serial/register_component.h"
#include "ui/merge/item_merger.h"
#include "ui/merge/merge_bonus.h"
#include "ui/merge/ui_items_merge.h"
#include "ui/merge/ui_mergeable_item_slot.h"

// MergeSession and MergeableItemData are absent because they are plain types, not components.
void RegisterUIMerge() {
  using namespace Ovix::MoxaToolkit::UI;
  eng::RegisterComponent<ItemMerger>();
  eng::RegisterComponent<ItemsMergeTester>();
  eng::RegisterComponent<UIItemsMerge>();
  eng::RegisterComponent<UIMergeableItemSlot>();
  eng::RegisterComponent<MergeBonusReward>();
  eng::RegisterComponent<MergeBonusButton>();
}

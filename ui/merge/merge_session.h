#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "ui/merge/mergeable_item_data.h"

namespace Ovix::MoxaToolkit::UI {

class ItemMerger;

// One run of a merge ring, for one source: hands each collected item to the listeners the
// source had when the run began, then says when it ended.
class MergeSession {
 public:
  explicit MergeSession(ItemMerger* merger);

  eng::ObjectRef<ItemMerger> merger;
  eng::Event<const MergeableItemData&> onCollectItem;
  eng::Event<> onEndSession;

  void CollectItem(const MergeableItemData& item);
  void EndSession();
  bool ended() const { return ended_; }

  static std::string Describe(const MergeableItemData& item);

 private:
  bool ended_ = false;
};

}  // namespace Ovix::MoxaToolkit::UI

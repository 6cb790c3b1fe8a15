#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "ui/merge/i_merge_controller.h"
#include "ui/merge/mergeable_item_data.h"

namespace Ovix::MoxaToolkit::UI {

// A source of items for a merge screen. Without a screen it logs and ignores what it is asked.
class ItemMerger : public eng::Behaviour {
 public:
  eng::Event<const MergeableItemData&> onCollectItem;
  eng::Event<> onEndMergeSession;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }

  // `owner` is the component that implements `controller` (its death unbinds it).
  void SetupController(IMergeController* controller, eng::Component* owner);
  IMergeController* controller() const { return owner_ ? controller_ : nullptr; }
  bool SessionRunning() const;
  bool CanStartNewSession() const;
  void StartMergeSession();
  void AddItem(std::shared_ptr<MergeableItemData> item);
  void AutoMode(bool autoMode);

 private:
  IMergeController* controller_ = nullptr;
  eng::ObjectRef<eng::Component> owner_;
};

// Starts sessions and adds items on its merger, as buttons and editor events would.
class ItemsMergeTester : public eng::Behaviour {
 public:
  eng::ObjectRef<ItemMerger> itemMerger;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("itemMerger", itemMerger);
  }
  // The item is not used: a session starts when one may.
  void StartMergeSession(const MergeableItemData& item);
  // Adds a copy of the item.
  void AddItem(const MergeableItemData& item);
};

}  // namespace Ovix::MoxaToolkit::UI

#pragma once
#include <memory>

#include "ui/merge/mergeable_item_data.h"

namespace Ovix::MoxaToolkit::UI {

class MergeSession;

// What shows a merge session: one session at a time.
class IMergeController {
 public:
  virtual ~IMergeController() = default;
  virtual MergeSession* CurrentMergeSession() = 0;
  virtual bool CanStartNewSession() = 0;
  virtual void StartMergeSession(std::shared_ptr<MergeSession> session) = 0;
  virtual void AddItem(std::shared_ptr<MergeableItemData> item) = 0;
  virtual void AutoMode(bool autoMode) = 0;
};

}  // namespace Ovix::MoxaToolkit::UI

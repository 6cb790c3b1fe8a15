/*
 * Connects a source of mergeable items to whatever controller shows the merge. The merger forwards
 * requests to its bound controller; starting a session creates a shared MergeSession carrying the
 * merger's listeners and hands it over. Collect and end notices then reach those listeners through
 * the session, not through the merger.
 */
#include "ui/merge/item_merger.h"

#include "engine/core/debug.h"
#include "ui/merge/merge_session.h"

namespace Ovix::MoxaToolkit::UI {

MergeSession::MergeSession(ItemMerger* m) : merger(m) {}

std::string MergeSession::Describe(const MergeableItemData& item) {
  return item.type + " x" + std::to_string(item.mult);
}

void MergeSession::CollectItem(const MergeableItemData& item) {
  eng::Debug::Log("Merge : CollectItem " + Describe(item));
  onCollectItem(item);
}

void MergeSession::EndSession() {
  eng::Debug::Log("Merge : EndSession");
  // Set before the event, so the session is already marked ended while its listeners run.
  ended_ = true;
  onEndSession();
}

void ItemMerger::SetupController(IMergeController* c, eng::Component* owner) {
  controller_ = c;
  // The owner decides whether the controller counts as bound: a controller passed with a null
  // owner is treated as absent.
  owner_.Reset(c ? owner : nullptr);
}

bool ItemMerger::SessionRunning() const {
  IMergeController* c = controller();
  return c && c->CurrentMergeSession();
}

bool ItemMerger::CanStartNewSession() const {
  IMergeController* c = controller();
  return c && c->CanStartNewSession();
}

void ItemMerger::StartMergeSession() {
  eng::Debug::Log("Merge : StartMergeSession");
  IMergeController* c = controller();
  if (!c) return;
  auto session = std::make_shared<MergeSession>(this);
  session->onCollectItem = onCollectItem;  // the listeners of this moment
  session->onEndSession = onEndMergeSession;
  c->StartMergeSession(std::move(session));
}

void ItemMerger::AddItem(std::shared_ptr<MergeableItemData> item) {
  eng::Debug::Log("Merge : AddItem " + (item ? MergeSession::Describe(*item) : std::string("(none)")));
  // A null item is logged but never forwarded.
  if (IMergeController* c = controller(); c && item) c->AddItem(std::move(item));
}

void ItemMerger::AutoMode(bool autoMode) {
  if (IMergeController* c = controller()) c->AutoMode(autoMode);
}

void ItemsMergeTester::StartMergeSession(const MergeableItemData&) {
  if (ItemMerger* m = itemMerger.get(); m && m->CanStartNewSession()) m->StartMergeSession();
}

void ItemsMergeTester::AddItem(const MergeableItemData& item) {
  // The controller takes shared ownership, so it gets its own copy and the caller's item need not
  // outlive the call.
  if (ItemMerger* m = itemMerger.get()) m->AddItem(std::make_shared<MergeableItemData>(item));
}

}  // namespace Ovix::MoxaToolkit::UI

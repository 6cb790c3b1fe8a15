/*
 * Counts won races in the saved inventory, turns them into bonus rings and pays coins as a ring's
 * items are collected. A cleared level advances the counters; StartBonus spends one ring, starts a
 * session on the merger and feeds it the configured items. Collected items come back through the
 * merger's listeners to Pay, and the end of the session hides the menu. The button polls the
 * reward each frame for the number of rings waiting and calls StartBonus on a click.
 */
#include "ui/merge/merge_bonus.h"

#include <algorithm>
#include <limits>

#include "app/controller/app_controller.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "profile/saved_data/saved_data_controller.h"

namespace Ovix::MoxaToolkit::UI {

const SavedDataTUType MergeBonusReward::kWinsId{SavedDataTUCategory::PLAYER_LEVEL, "BONUS_RING_WINS"};
const SavedDataTUType MergeBonusReward::kReadyId{SavedDataTUCategory::PLAYER_LEVEL, "BONUS_RING_READY"};

namespace {
// What one collected item pays: its type's coins per unit times its multiplier, kept within
// what a payment can carry.
int32_t CoinsFor(const MergeableItemData& item) {
  // customData must hold exactly an int32_t; any other type pays nothing. At 10 coins per unit an
  // X3 item pays 30, where two separate X1 items pay 20. The product is taken in 64 bits, so
  // 100000 times 50000 is capped at 2147483647 instead of overflowing.
  const auto* unit = std::any_cast<int32_t>(&item.customData);
  const int64_t coins = static_cast<int64_t>(unit ? std::max(*unit, 0) : 0) * std::max(item.mult, 0);
  return static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void MergeBonusReward::Awake() {
  UIMenu::Awake();
  // These listeners must be in place before a session starts, because the session receives the
  // ones the merger has at that moment.
  if (ItemMerger* m = merger.get()) {
    m->onCollectItem += eng::Bind(this, &MergeBonusReward::Pay);
    m->onEndMergeSession += eng::Bind(this, &MergeBonusReward::OnEnded);
  }
  if (eng::Button* b = autoButton.get()) b->onClick += eng::Bind(this, &MergeBonusReward::OnAuto);
  if (eng::Button* b = collectButton.get()) b->onClick += eng::Bind(this, &MergeBonusReward::OnCollect);
}

void MergeBonusReward::OnSetup() {
  if (UIItemsMerge* s = screen.get())
    if (ItemMerger* m = merger.get()) {
      // The screen sits on this menu's object: binding it must not hide the menu's own state.
      const bool wasActive = gameObject().activeSelf();
      s->SetupSection({m});
      gameObject().SetActive(wasActive);
    }
  // Remembering the controller keeps a repeated OnSetup from subscribing twice and counting each
  // win double.
  if (appController && appSubscribed_.get() != appController) {
    appController->onLevelCleared += eng::Bind(this, &MergeBonusReward::OnWin);
    appSubscribed_.Reset(appController);
  }
}

void MergeBonusReward::OnDestroy() {
  // The reference is held as a plain object, hence the cast; it yields null when nothing was
  // subscribed.
  if (auto* app = dynamic_cast<AppController*>(appSubscribed_.get()))
    app->onLevelCleared -= eng::Bind(this, &MergeBonusReward::OnWin);
}

int64_t MergeBonusReward::Count(const SavedDataTUType& id) const {
  SavedDataController* s = appController ? appController->savedDataController.get() : nullptr;
  // Without saved data every count reads as zero, so no ring is offered.
  return s ? s->SavedData().inventory.GetCount(id) : 0;
}

void MergeBonusReward::SetCount(const SavedDataTUType& id, int64_t n) {
  if (SavedDataController* s = appController ? appController->savedDataController.get() : nullptr)
    s->SavedData().inventory.SetCount(id, n);
}

void MergeBonusReward::Save() {
  if (SavedDataController* s = appController ? appController->savedDataController.get() : nullptr) s->SaveData();
}

int64_t MergeBonusReward::PendingBonuses() const { return Count(kReadyId); }
int64_t MergeBonusReward::WinsTowardsNext() const { return Count(kWinsId); }

void MergeBonusReward::OnWin() {
  // A setting of zero or less acts as 1, a ring for each win. With 3, a stored count of 2 reaches
  // 3 on this win, goes back to 0 and adds one ready ring.
  const int32_t every = std::max(winsPerBonus, 1);
  int64_t wins = Count(kWinsId) + 1;
  if (wins >= every) {
    wins = 0;
    SetCount(kReadyId, Count(kReadyId) + 1);
  }
  SetCount(kWinsId, wins);
  Save();
}

bool MergeBonusReward::Unfinished() const {
  const UIItemsMerge* s = screen.get();
  // A session that exists while the menu is not visible means the ring was left before it ended.
  return s && s->HasSession() && !gameObject().activeInHierarchy();
}

bool MergeBonusReward::StartBonus() {
  if (Unfinished()) {
    Show();  // its collect goes on where it stopped
    return true;
  }
  ItemMerger* m = merger.get();
  // Checked before anything is spent, so a merger that can't start leaves the earned ring in the
  // save.
  if (PendingBonuses() <= 0 || !m || !m->CanStartNewSession()) return false;
  // The ring is taken off and saved before any item can pay, so the same earned ring is not
  // offered again after a restart.
  SetCount(kReadyId, PendingBonuses() - 1);
  Save();
  paid_ = 0;
  Show();
  m->StartMergeSession();
  for (const BonusItem& b : items)
    for (int32_t i = 0; i < b.count; ++i) {
      auto item = std::make_shared<MergeableItemData>();
      item->sprite = b.sprite;
      item->type = b.type;
      // A configured multiplier below 1 is raised to 1, since zero would make the item worth
      // nothing.
      item->mult = std::max(b.mult, 1);
      item->customData = b.coinsPerUnit;
      m->AddItem(std::move(item));
    }
  // Replaces the total left on the label by the previous ring.
  ShowPaid();
  return true;
}

void MergeBonusReward::Pay(const MergeableItemData& item) {
  const int32_t coins = CoinsFor(item);
  if (coins <= 0) return;
  paid_ += coins;
  if (AppInventoryController* inv = appController ? appController->appInventoryController.get() : nullptr)
    inv->OnWinCurrency(coins, &gameObject());
  ShowPaid();
}

void MergeBonusReward::ShowPaid() {
  if (TextWrapper* t = paidText.get()) t->set_text(std::to_string(paid_));
}

void MergeBonusReward::OnEnded() { Hide(); }

void MergeBonusReward::OnAuto() {
  if (ItemMerger* m = merger.get()) m->AutoMode(true);
}

void MergeBonusReward::OnCollect() {
  if (UIItemsMerge* s = screen.get()) s->CollectAll();
}

bool MergeBonusReward::OnBack() {
  // Leaving pays what is on the ring: merged first, then collected.
  if (UIItemsMerge* s = screen.get(); s && s->CurrentMergeSession()) {
    s->CollectAll();
    // The key counts as handled here; hiding the menu is left to OnEnded when the session ends.
    return true;
  }
  return UIMenu::OnBack();
}

void MergeBonusButton::Start() {
  // An assigned reward is kept. If the search finds none, the count below stays at zero and a
  // click does nothing.
  if (!reward) {
    // The ring lives beside the menus in the interface: the nearest ancestor that holds one.
    for (eng::Transform* t = transform().parent(); t && !reward; t = t->parent())
      reward.Reset(t->gameObject().GetComponentInChildren<MergeBonusReward>(true));
  }
  if (eng::Button* b = button.get()) b->onClick += eng::Bind(this, &MergeBonusButton::OnClick);
}

void MergeBonusButton::OnDestroy() {
  if (eng::Button* b = button.get()) b->onClick -= eng::Bind(this, &MergeBonusButton::OnClick);
}

void MergeBonusButton::Update() {
  MergeBonusReward* r = reward.get();
  // An unfinished ring was already taken off the saved count, so it is added back: two earned and
  // one unfinished show 3. A single waiting ring shows the button without a number.
  const int64_t n = r ? r->PendingBonuses() + (r->Unfinished() ? 1 : 0) : 0;
  // shown_ starts at -1, so the first frame gets past this check even with a count of zero and
  // hides the visual.
  if (n == shown_) return;
  shown_ = n;
  if (eng::GameObject* v = visual.get()) v->SetActive(n > 0);
  if (TextWrapper* t = countText.get()) t->set_text(n > 1 ? std::to_string(n) : std::string());
}

void MergeBonusButton::OnClick() {
  if (MergeBonusReward* r = reward.get()) r->StartBonus();
}

}  // namespace Ovix::MoxaToolkit::UI

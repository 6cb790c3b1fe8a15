#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "profile/customization/customizable_def.h"
#include "profile/saved_data/customizable_data_base.h"
#include "profile/saved_data/customizables_data_base.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_tu.h"

// Raised with the item concerned.
template <class Def>
using CustomizationEvent = eng::Event<Def*>;

// Which items of one kind are available, owned and selected, kept in the saved record; buys
// them with coins and puts the selected one into effect. Everything outside it comes through the
// delegates given at construction. It keeps no state of its own besides the forced item: every
// call reads the saved record, so a data reset is seen at once.
template <class Def, class Data>
requires std::derived_from<Def, CustomizableDef> && std::derived_from<Data, CustomizableDataBase> &&
    std::default_initializable<Data>
class CustomizableController {
 public:
  using DefList = std::vector<Def*>;
  using SavedList = CustomizablesDataBase<Data>;

  eng::Event<> onChanged;
  CustomizationEvent<Def> onPurchased;
  CustomizationEvent<Def> onForceUnlock;

  CustomizableController(SavedDataController* savedDataController, std::function<DefList()> getDefListDelegate,
                         std::function<SavedList&(SavedData&)> getSavedDataDelegate,
                         std::function<void(Def*)> applyDelegate, std::function<bool(const SavedDataTU&)> payDelegate)
      : savedDataController_(savedDataController),
        getDefListDelegate_(std::move(getDefListDelegate)),
        getSavedDataDelegate_(std::move(getSavedDataDelegate)),
        applyDelegate_(std::move(applyDelegate)),
        payDelegate_(std::move(payDelegate)) {}
  virtual ~CustomizableController() = default;

  Def* ForcedValue() const { return forcedValue_.get(); }
  // Raises onChanged even when the value is the same.
  void SetForcedValue(Def* value) {
    forcedValue_.Reset(value);
    onChanged.Invoke();
  }

  DefList GetDefList() const { return getDefListDelegate_ ? getDefListDelegate_() : DefList{}; }

  // The forced item, else the saved selection; a selection that names no item (first launch, an
  // item since removed) falls back to the default.
  Def* GetCurrent() {
    if (Def* forced = forcedValue_.get()) return forced;
    if (Def* selected = SavedSelection()) return selected;
    if (GetDefList().empty()) return nullptr;
    const std::string& id = List().currentId;
    // Said once: the default's selection replaces the stale id in the record.
    if (!id.empty())
      eng::Debug::LogWarning("The saved selection \"" + id + "\" names no item any more: the default item is selected");
    SetDefault();
    return SavedSelection();
  }
  Data* GetCurrentData() {
    Def* current = GetCurrent();
    return current ? &GetData(*current) : nullptr;
  }

  // The item's record, made (and written) on first request.
  Data& GetData(const Def& item) {
    SavedList& list = List();
    for (Data& d : list.customizablesList)
      if (d.id == item.name()) return d;
    Data fresh;
    fresh.id = item.name();
    fresh.unlocked = false;
    fresh.forceUnlock = false;
    list.customizablesList.push_back(std::move(fresh));
    Save();
    // Found again: the record is reached through the controller each time.
    return List().customizablesList.back();
  }

  // The first item becomes owned (without onPurchased) and selected.
  virtual void SetDefault() {
    const DefList defs = GetDefList();
    if (defs.empty() || !defs.front()) return;
    GetData(*defs.front()).unlocked = true;
    SetCurrentValue(defs.front());
  }

  void ApplyCurrent() { SetCurrentValue(GetCurrent()); }

  void SetCurrentValue(Def* item) {
    if (!item) return;
    GetData(*item);
    List().currentId = item->name();
    if (applyDelegate_) applyDelegate_(item);
    onChanged.Invoke();
    Save();
  }

  virtual DefList GetOwnedList() {
    DefList out;
    for (Def* d : GetDefList())
      if (d && IsOwned(*d)) out.push_back(d);
    return out;
  }

  bool IsUnlocked(const Def& item) { return item.unlocked || GetData(item).forceUnlock; }

  void ForceUnlock(Def& item) {
    GetData(item).forceUnlock = true;
    Save();
    onForceUnlock.Invoke(&item);
  }

  // Available, for sale and affordable.
  bool CanPurchase(const Def& item) {
    if (!IsUnlocked(item) || !item.PriceValid()) return false;
    SavedDataController* s = savedDataController_.get();
    return s && s->SavedData().inventory.HasCost(Cost(item));
  }

  // All or nothing: false (nothing changed) when the item is not available, already owned, or
  // the coins do not suffice.
  bool Purchase(Def& item) {
    // Owned already: paying again would take the price twice for nothing.
    if (IsOwned(item)) return false;
    if (!CanPurchase(item)) return false;
    if (!payDelegate_ || !payDelegate_(Cost(item))) return false;
    SetOwned(item);
    return true;
  }

  void SetOwned(Def& item) {
    GetData(item).unlocked = true;
    onPurchased.Invoke(&item);
    Save();
  }

  void SetNotOwned(const Def& item, bool save = true) {
    GetData(item).unlocked = false;
    if (save) Save();
  }

  // Free and available items are owned without a flag in their record.
  bool IsOwned(const Def& item) {
    if (item.purchaseCost == 0 && IsUnlocked(item)) return true;
    return GetData(item).unlocked;
  }
  bool IsOwned(const std::string& id) {
    for (Def* d : GetDefList())
      if (d && d->name() == id) return IsOwned(*d);
    return false;
  }

 private:
  static SavedDataTU Cost(const Def& item) {
    return SavedDataTU(SavedDataTUType::CURRENCY, static_cast<int32_t>(item.PriceValid() ? item.purchaseCost : 0));
  }
  // Without a saved record (a controller built before the scene's) the items live in memory.
  SavedList& List() {
    SavedDataController* s = savedDataController_.get();
    return s && getSavedDataDelegate_ ? getSavedDataDelegate_(s->SavedData()) : detached_;
  }
  Def* SavedSelection() {
    const std::string& id = List().currentId;
    for (Def* d : GetDefList())
      if (d && d->name() == id) return d;
    return nullptr;
  }
  void Save() {
    if (SavedDataController* s = savedDataController_.get()) s->SaveData();
  }

  eng::ObjectRef<SavedDataController> savedDataController_;
  std::function<DefList()> getDefListDelegate_;
  std::function<SavedList&(SavedData&)> getSavedDataDelegate_;
  std::function<void(Def*)> applyDelegate_;
  std::function<bool(const SavedDataTU&)> payDelegate_;
  eng::ObjectRef<Def> forcedValue_;
  SavedList detached_;
};

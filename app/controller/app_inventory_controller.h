#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/saved_data/fwd.h"
#include "profile/saved_data/saved_data_tu.h"
#include "profile/saved_data/saved_data_tu_list.h"

namespace eng {
class GameObject;
}

// The game's front to the saved inventory (coins): every change is written and announced.
class AppInventoryController : public eng::Behaviour {
 public:
  eng::ObjectRef<SavedDataController> savedDataController;
  eng::Event<> onInventoryChanged;
  eng::Event<int32_t, eng::GameObject*> onWinCurrencies;  // count, where the coins come from

  void AddReward(const SavedDataTU& tu);
  void AddRewards(const SavedDataTUList& tuList);
  void SetCount(const SavedDataTUType& type, int64_t count);
  // False, changing nothing, when it cannot be paid.
  bool PayCost(const SavedDataTU& tu);
  bool HasCost(const SavedDataTU& tu) const;
  bool HasCosts(const SavedDataTUList& tuList) const;
  // Pays every unit or, when one is missing, none. Does not write the file.
  bool PayCosts(const SavedDataTUList& tuList);
  // The race's and the idle income's coins.
  void OnWinCurrency(int32_t count, eng::GameObject* origin);
  void AddCurrencies(int32_t count);
  int64_t GetCurrencies() const;
  void NotifyUpdate() { onInventoryChanged.Invoke(); }
  void DebugRich(int64_t value);
  void DebugPoor();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("savedDataController", savedDataController);
  }

 private:
  SavedDataInventory* Inventory() const;
  void Changed();
};

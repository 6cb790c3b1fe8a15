/*
 * Changes the saved inventory on behalf of the game and tells listeners about it. Most changes go
 * through one helper that saves the record and then raises the change event; paying a list raises
 * the event without saving. With no saved data controller, queries report nothing owned and
 * payments are refused.
 */
#include "app/controller/app_inventory_controller.h"

#include <utility>

#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/inventory/inventory.h"

SavedDataInventory* AppInventoryController::Inventory() const {
  // Looked up on each call, so the pointer should not be kept across calls.
  SavedDataController* s = savedDataController.get();
  return s ? &s->SavedData().inventory : nullptr;
}

void AppInventoryController::Changed() {
  // Saving comes first, so listeners run after the save was requested. The event is raised even
  // without a controller.
  if (SavedDataController* s = savedDataController.get()) s->SaveData();
  onInventoryChanged.Invoke();
}

void AppInventoryController::AddReward(const SavedDataTU& tu) {
  if (SavedDataInventory* inv = Inventory()) inv->AddReward(tu);
  Changed();
}

void AppInventoryController::AddRewards(const SavedDataTUList& tuList) {
  if (SavedDataInventory* inv = Inventory()) inv->AddRewards(tuList);
  Changed();
}

void AppInventoryController::SetCount(const SavedDataTUType& type, int64_t count) {
  if (SavedDataInventory* inv = Inventory()) inv->SetCount(type, count);
  Changed();
}

bool AppInventoryController::PayCost(const SavedDataTU& tu) {
  SavedDataInventory* inv = Inventory();
  if (!inv || !inv->PayCost(tu)) return false;
  Changed();
  return true;
}

bool AppInventoryController::HasCost(const SavedDataTU& tu) const {
  const SavedDataInventory* inv = Inventory();
  return inv && inv->HasCost(tu);
}

bool AppInventoryController::HasCosts(const SavedDataTUList& tuList) const {
  // Checks each unit alone against the full stock, so passing does not prove the whole list is
  // affordable. An empty list passes.
  for (const SavedDataTU& tu : tuList.content)
    if (!HasCost(tu)) return false;
  return true;
}

bool AppInventoryController::PayCosts(const SavedDataTUList& tuList) {
  if (!HasCosts(tuList)) return false;
  SavedDataInventory* inv = Inventory();
  if (!inv) return false;
  // Paid on a copy first: two units of one kind may each be affordable but not both, and a
  // refused list must not leave the first ones paid.
  SavedDataInventory paid = *inv;
  for (const SavedDataTU& tu : tuList.content)
    if (!paid.PayCost(tu)) return false;
  *inv = std::move(paid);
  onInventoryChanged.Invoke();
  return true;
}

void AppInventoryController::OnWinCurrency(int32_t count, eng::GameObject* origin) {
  // Announced before the coins are added, so a listener reading the balance here still sees the
  // old one.
  onWinCurrencies.Invoke(count, origin);
  AddCurrencies(count);
}

void AppInventoryController::AddCurrencies(int32_t count) { AddReward(SavedDataTU(SavedDataTUType::CURRENCY, count)); }

int64_t AppInventoryController::GetCurrencies() const {
  const SavedDataInventory* inv = Inventory();
  return inv ? inv->GetCount(SavedDataTUType::CURRENCY) : 0;
}

void AppInventoryController::DebugRich(int64_t value) {
  // Adds to the balance, so repeated calls accumulate.
  if (SavedDataInventory* inv = Inventory()) inv->AddReward(SavedDataTUType::CURRENCY, value);
  Changed();
}

void AppInventoryController::DebugPoor() { SetCount(SavedDataTUType::CURRENCY, 0); }

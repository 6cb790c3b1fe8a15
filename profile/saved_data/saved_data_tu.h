#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "profile/saved_data/saved_data_tu_type.h"
#include "toolkit/inventory/transaction_unit.h"

// An amount of one kind of saved thing: a reward, a cost or a stock.
class SavedDataTU : public Ovix::MoxaToolkit::Inventory::TransactionUnit<SavedDataTUType> {
 public:
  SavedDataTU() = default;
  SavedDataTU(SavedDataTUType type, int32_t count) : TransactionUnit(std::move(type), count) {}
  SavedDataTU(SavedDataTUCategory category, std::string id, int32_t count)
      : TransactionUnit(SavedDataTUType(category, std::move(id)), count) {}
};

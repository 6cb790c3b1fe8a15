#pragma once
#include "profile/saved_data/saved_data_tu.h"
#include "toolkit/inventory/transaction_unit_list.h"

// Amounts of several kinds: rewards and costs.
class SavedDataTUList : public Ovix::MoxaToolkit::Inventory::TransactionUnitList<SavedDataTU> {};

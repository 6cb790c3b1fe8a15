/*
 * Names a kind of saved thing by category and string id, and supplies the std::hash specialization
 * that lets it serve as a key in unordered containers.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "profile/saved_data/saved_data_tu_category.h"
#include "toolkit/inventory/tu_type_str_id.h"

// An identifier in the saved inventory.
class SavedDataTUType : public Ovix::MoxaToolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
 public:
  SavedDataTUType() = default;
  SavedDataTUType(SavedDataTUCategory category, std::string id = "") : TUTypeStrId(category, std::move(id)) {}

  // Shared identifiers.
  static const SavedDataTUType CURRENCY;
  static const SavedDataTUType BEST_SCORE_DEFAULT;
  static const SavedDataTUType LEVEL_IDX;
};

// Defined outside the class because its type is incomplete inside it; inline makes every including
// file share one object.
inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL};

template <>
struct std::hash<SavedDataTUType> : Ovix::MoxaToolkit::Inventory::TUTypeStrIdHash<SavedDataTUType> {};

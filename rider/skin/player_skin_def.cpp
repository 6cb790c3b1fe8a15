/*
 * Picks a skin's template for a team and looks up the skin's translated name, using the asset name
 * for the error text and for the lookup key.
 */
#include "rider/skin/player_skin_def.h"

#include <algorithm>
#include <cctype>

#include "engine/core/debug.h"
#include "rider/skin/character_skin.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"

CharacterSkin* PlayerSkinDef::GetSkinForTeam(int teamIdx) const {
  // A negative team index is not a team: it falls back like one past the end.
  if (teamIdx >= 0 && static_cast<size_t>(teamIdx) < prefabPerTeam_.size()) return prefabPerTeam_[teamIdx].get();
  if (!prefabPerTeam_.empty()) return prefabPerTeam_[0].get();
  eng::Debug::LogError("No CharacterSkin prefab defined in PlayerSkinDef : " + name(), this);
  return nullptr;
}

std::string PlayerSkinDef::GetLocalizedName() const {
  std::string key = "skin_" + name();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // signed char gives for non-ASCII bytes. "Quad_XL" becomes "skin_quad_xl".
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  using Ovix::MoxaToolkit::Localization::LocalizationManager;
  // With no manager running, the caller gets a fixed placeholder instead of a lookup.
  if (LocalizationManager* lm = LocalizationManager::Instance()) return lm->Localize(key);
  return std::string(Ovix::MoxaToolkit::Localization::LocalizationUtils::noLocale);
}

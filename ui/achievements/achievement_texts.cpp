/*
 * Turns achievement definitions and counts into display text through the localisation manager.
 * Without a manager the functions still return something readable: the fallback, the id or the
 * bare target.
 */
#include "ui/achievements/achievement_texts.h"

#include "toolkit/localization/localization_manager.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/number_separators.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

// The fallback covers only a missing manager; with one present, its answer for the key is used as
// it is.
std::string LocalizedOr(const std::string& key, const std::string& fallback) {
  const LocalizationManager* l = LocalizationManager::Instance();
  return l ? l->Localize(key) : fallback;
}

std::string FormatCount(int64_t n) {
  // Counts pass through double, which holds whole numbers exactly up to 2^53.
  const std::string plain = Ovix::MoxaToolkit::BigNumberFormatter::FormatNumber(static_cast<double>(n), {0, 1e15});
  std::string out;
  Ovix::MoxaToolkit::UI::NumberSeparators::Current().Apply(plain, out);
  return out;
}

std::string AchievementTitle(const GameAchievementDef& def) {
  return LocalizedOr(GameAchievementsDef::TitleKey(def), def.id);
}

std::string AchievementDescription(const GameAchievementDef& def) {
  const LocalizationManager* l = LocalizationManager::Instance();
  if (!l) return std::to_string(def.targetCount);
  const std::string key = GameAchievementsDef::DescriptionKey(def);
  // "Win a race" needs no number.
  if (l->Localize(key).find("{0}") == std::string::npos) return l->Localize(key);
  return l->LocalizeFormat(key, {FormatCount(def.targetCount)});
}

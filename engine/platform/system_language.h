#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Languages the localisation tables can be keyed by. Unknown: the device speaks something else.
enum class SystemLanguage {
  English,
  French,
  German,
  Spanish,
  Italian,
  Portuguese,
  Russian,
  Japanese,
  Korean,
  ChineseSimplified,
  ChineseTraditional,
  Turkish,
  Dutch,
  Polish,
  Arabic,
  Unknown,
};

std::string_view SystemLanguageName(SystemLanguage lang);
// Enumerator name, case-insensitive ("French", "chinesetraditional"); nullopt otherwise.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

// A POSIX or BCP 47 locale name ("fr_FR.UTF-8", "de_DE@euro", "zh-Hant-TW", "pt") to a language.
// nullopt when the text names no language at all ("", "C", "POSIX"), so the caller can look
// further; Unknown for a real language we have no entry for ("sv_SE").
std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale);

// The device language: the first usable entry of the preferred locales, else the first usable of
// LC_ALL, LC_MESSAGES, LANG (read through getenv), else English.
using EnvLookup = std::function<const char*(const char*)>;
SystemLanguage DetectSystemLanguage(const std::vector<std::string>& preferredLocales, const EnvLookup& getenv);

// SDL's preferred locales as "language_COUNTRY" texts, most preferred first (may be empty).
std::vector<std::string> SdlPreferredLocales();

}  // namespace eng

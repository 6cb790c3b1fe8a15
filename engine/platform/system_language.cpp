/*
 * Turns locale names into the languages the game has tables for and picks one for the device. Each
 * candidate text goes through LanguageFromLocale: nullopt means "try the next one", while Unknown
 * is a real answer and ends the search. Candidates are the caller's list, which
 * SdlPreferredLocales can supply, and after it the environment variables. The two name functions
 * share one table indexed by enumerator value.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cctype>

#include <SDL.h>

namespace eng {

namespace {

// Indexed by the enumerator's value, so the order must match SystemLanguage exactly. Unknown stays
// last because SystemLanguageName answers with back() for values out of range.
constexpr std::array<std::string_view, 16> kNames = {"English",
                                                     "French",
                                                     "German",
                                                     "Spanish",
                                                     "Italian",
                                                     "Portuguese",
                                                     "Russian",
                                                     "Japanese",
                                                     "Korean",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Turkish",
                                                     "Dutch",
                                                     "Polish",
                                                     "Arabic",
                                                     "Unknown"};

struct CodeEntry {
  std::string_view code;  // ISO 639-1
  SystemLanguage lang;
};
// Chinese has no row, since its code alone doesn't settle the script; LanguageFromLocale deals
// with it before searching here.
constexpr std::array<CodeEntry, 13> kCodes = {{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"tr", SystemLanguage::Turkish},
    {"nl", SystemLanguage::Dutch},
    {"pl", SystemLanguage::Polish},
    {"ar", SystemLanguage::Arabic},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // Without the cast a char above 0x7F could be negative, for which std::tolower is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Chinese is split by script; without a script, the region decides (Taiwan, Hong Kong and
// Macau write traditional characters), and plain "zh" is simplified.
SystemLanguage Chinese(const std::vector<std::string>& subtags) {
  // Scripts are searched in all subtags before any region is, so "zh-Hans-HK" is simplified
  // although HK alone means traditional.
  for (const auto& t : subtags) {
    if (t == "hant") return SystemLanguage::ChineseTraditional;
    if (t == "hans") return SystemLanguage::ChineseSimplified;
  }
  for (const auto& t : subtags)
    if (t == "tw" || t == "hk" || t == "mo") return SystemLanguage::ChineseTraditional;
  return SystemLanguage::ChineseSimplified;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage lang) {
  auto i = static_cast<size_t>(lang);
  return i < kNames.size() ? kNames[i] : kNames.back();
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
  std::string n = Lower(name);
  for (size_t i = 0; i < kNames.size(); ++i)
    if (Lower(kNames[i]) == n) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
  if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= gives even an empty locale one (empty) part, so parts.front() is valid below. For
  // "zh-Hant-TW" start runs through 0, 3 and 8, then reaches 11, past the size of 10; the parts
  // are "zh", "hant" and "tw".
  while (start <= locale.size()) {
    size_t end = locale.find_first_of("_-", start);
    if (end == std::string_view::npos) end = locale.size();
    parts.push_back(Lower(locale.substr(start, end - start)));
    start = end + 1;
  }
  const std::string& code = parts.front();
  if (code.empty() || code == "c" || code == "posix") return std::nullopt;
  // Language codes have two or three letters, so "english" yields nullopt and the caller looks
  // further.
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  for (char c : code)
    if (c < 'a' || c > 'z') return std::nullopt;
  if (code == "zh" || code == "zho" || code == "chi") {
    // code refers to parts.front(), so it must not be read after this erase.
    parts.erase(parts.begin());
    return Chinese(parts);
  }
  for (const auto& e : kCodes)
    if (e.code == code) return e.lang;
  return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(const std::vector<std::string>& preferredLocales, const EnvLookup& getenv) {
  for (const auto& l : preferredLocales)
    if (auto lang = LanguageFromLocale(l)) return *lang;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // Calling an empty std::function would throw, so a missing getenv counts as no variable set.
    const char* v = getenv ? getenv(var) : nullptr;
    if (!v || !*v) continue;
    if (auto lang = LanguageFromLocale(v)) return *lang;
  }
  return SystemLanguage::English;
}

std::vector<std::string> SdlPreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();  // may be null: no locale information
  if (!locales) return out;
  // SDL ends the array with an entry whose language is null. A null country leaves the language
  // alone, such as "en".
  for (SDL_Locale* l = locales; l->language; ++l) {
    std::string s = l->language;
    if (l->country) s += std::string("_") + l->country;
    out.push_back(std::move(s));
  }
  // One call releases the whole list with its texts, which out has copied by now.
  SDL_free(locales);
  return out;
}

}  // namespace eng

/*
 * Looks up a text by key and fills numbered placeholders, keeping no state. Lookup answers a gap
 * with a visible marker, while filling reports failure to its caller.
 */
#include "toolkit/localization/localization_utils.h"

#include "toolkit/localization/locale_def.h"

namespace Ovix::MoxaToolkit::Localization {

std::string LocalizationUtils::Localize(const LocaleDef* locale, std::string_view key) {
  // Tested before the table, so an empty key gives an empty text even when no table is current.
  if (key.empty()) return std::string(empty);
  if (!locale) return std::string(noLocale);
  if (const std::string* text = locale->keys.Find(std::string(key))) return *text;
  std::string marker;
  marker.reserve(key.size() + 2);
  marker += '#';
  marker += key;
  marker += '#';
  return marker;
}

bool LocalizationUtils::FillPlaceholders(std::string_view format, std::span<const std::string> args, std::string& out) {
  std::string result;
  result.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        result += '}';
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') {
      result += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      result += '{';
      ++i;
      continue;
    }
    // "{n}": digits only; anything else (a format spec, a name, no closing brace) is malformed.
    size_t j = i + 1;
    size_t index = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
      index = index * 10 + static_cast<size_t>(format[j] - '0');
      // Stopping here keeps a long run of digits from overflowing the index. An index equal to the
      // count passes and is refused after the loop, as "{1}" is with one argument.
      if (index > args.size()) return false;
      ++j;
    }
    if (j == i + 1 || j >= format.size() || format[j] != '}' || index >= args.size()) return false;
    result += args[index];
    // Moves to the closing brace, which the loop then steps over; the inserted argument is not
    // scanned, so its braces stay as they are.
    i = j;
  }
  out = std::move(result);
  return true;
}

}  // namespace Ovix::MoxaToolkit::Localization

#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Ovix::MoxaToolkit::Localization {

class LocaleDef;

struct LocalizationUtils {
  // Shown when no table is current, so the gap is visible on screen.
  static constexpr std::string_view noLocale = "#####";
  static constexpr std::string_view empty = "";

  // Empty key: the empty text. No locale: "#####". A key missing from the table: "#key#".
  static std::string Localize(const LocaleDef* locale, std::string_view key);

  // Fills the numbered placeholders "{0}", "{1}", ... of format with args ("{{" and "}}" are
  // literal braces). False, with out untouched, when a placeholder has no argument or a brace
  // is malformed.
  static bool FillPlaceholders(std::string_view format, std::span<const std::string> args, std::string& out);
};

}  // namespace Ovix::MoxaToolkit::Localization

#pragma once
#include <string>
#include <string_view>

namespace Ovix::MoxaToolkit::Localization {
class LocaleDef;
}

namespace Ovix::MoxaToolkit::UI {

// How the current language writes numbers: the thousands separator and the decimal mark, from
// the locale keys "number_group_separator" and "number_decimal_separator" (English marks when a
// locale has none).
struct NumberSeparators {
  std::string group = ",";
  std::string decimal = ".";

  static NumberSeparators Of(const Localization::LocaleDef* locale);
  static NumberSeparators Current();
  // `in` written with "," and "." (as the formatters write) in this language, into `out`
  // (reused: no allocation once it has grown).
  void Apply(std::string_view in, std::string& out) const;
};

}  // namespace Ovix::MoxaToolkit::UI

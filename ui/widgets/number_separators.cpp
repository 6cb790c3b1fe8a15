/*
 * Rewrites numbers formatted with English marks using the separators of a locale.
 */
#include "ui/widgets/number_separators.h"

#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"

namespace Ovix::MoxaToolkit::UI {

NumberSeparators NumberSeparators::Of(const Localization::LocaleDef* locale) {
  NumberSeparators s;
  if (!locale) return s;
  // Each key falls back separately, so a locale may override just one mark.
  if (const std::string* g = locale->keys.Find("number_group_separator")) s.group = *g;
  if (const std::string* d = locale->keys.Find("number_decimal_separator")) s.decimal = *d;
  return s;
}

NumberSeparators NumberSeparators::Current() {
  const auto* loc = Localization::LocalizationManager::Instance();
  return Of(loc ? loc->CurrentLocale() : nullptr);
}

void NumberSeparators::Apply(std::string_view in, std::string& out) const {
  // `in` must not view `out`, which is cleared first. A single pass keeps swapped marks apart:
  // "1,234.5" can become "1.234,5".
  out.clear();
  for (char c : in) {
    if (c == ',')
      out += group;
    else if (c == '.')
      out += decimal;
    else
      out += c;
  }
}

}  // namespace Ovix::MoxaToolkit::UI

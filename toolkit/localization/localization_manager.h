#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/platform/system_language.h"
#include "toolkit/core/unique_instance.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/locales_list.h"

namespace Ovix::MoxaToolkit::Localization {

// Picks the table of the device's language (or of a language chosen later), falling back to the
// list's first table, and tells every localised text to refresh when the language changes.
class LocalizationManager : public UniqueInstance<LocalizationManager> {
 public:
  eng::ObjectRef<LocalesList> localesList;
  bool autoSetLang = true;  // pick the device language at creation
  bool showDebug = false;

  eng::Event<> OnLangChanged;

  // Null until the first SetLanguage or TestLocale.
  const LocaleDef* CurrentLocale() const { return currentLocale_.get(); }

  std::string Localize(std::string_view key) const;
  // Localize, then fill "{0}", "{1}", ... with args. A text that does not fit the arguments is
  // returned unfilled, with a warning naming the key.
  std::string LocalizeFormat(std::string_view key, const std::vector<std::string>& args) const;
  // Unknown means the device's language. A language without a table gets the first table.
  void SetLanguage(eng::SystemLanguage lang);
  // Makes the table current without any search.
  void TestLocale(const LocaleDef* locale);
  // The language buttons of the debug panel (ImGui; call inside a panel).
  void DrawDebug();

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<LocalizationManager>::Reflect(v);
    v("localesList", localesList);
    v("autoSetLang", autoSetLang);
    v("showDebug", showDebug);
  }

 protected:
  void AwakeInstance() override;

 private:
  eng::ObjectRef<LocaleDef> currentLocale_;
};

}  // namespace Ovix::MoxaToolkit::Localization

/*
 * Holds the current table and answers key lookups from it. SetLanguage finds that table in the
 * list, while TestLocale takes it as given; both set it before raising OnLangChanged, so a
 * listener that looks up its text inside the event already gets the new language. When the list
 * offers no table, SetLanguage leaves none current and raises nothing.
 */
#include "toolkit/localization/localization_manager.h"

#include <imgui.h>

#include "engine/core/debug.h"
#include "engine/platform/platform.h"
#include "toolkit/localization/localization_utils.h"

namespace Ovix::MoxaToolkit::Localization {

void LocalizationManager::AwakeInstance() {
  if (autoSetLang) SetLanguage(eng::Platform::systemLanguage());
}

std::string LocalizationManager::Localize(std::string_view key) const {
  return LocalizationUtils::Localize(CurrentLocale(), key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key, const std::vector<std::string>& args) const {
  std::string text = Localize(key);
  // The same string is source and target: FillPlaceholders assigns it only on success, so after a
  // failure it still holds the unfilled text to return.
  if (!LocalizationUtils::FillPlaceholders(text, args, text)) {
    std::string warning = "Locale key ";
    warning += key;
    warning += " does not match the required format";
    eng::Debug::LogWarning(warning, this);
  }
  return text;
}

void LocalizationManager::SetLanguage(eng::SystemLanguage lang) {
  // Cleared before the search, so the early return below leaves no current table and lookups give
  // "#####".
  currentLocale_.Reset(nullptr);
  const LocalesList* list = localesList.get();
  const LocaleDef* first = nullptr;
  // Empty slots are skipped, so the fallback is the first table that is set, which need not be
  // slot 0.
  if (list)
    for (const auto& l : list->locales)
      if (l) {
        first = l.get();
        break;
      }
  if (!first) {
    eng::Debug::LogError("No locale defined", this);
    return;
  }
  if (lang == eng::SystemLanguage::Unknown) lang = eng::Platform::systemLanguage();
  const LocaleDef* found = nullptr;
  for (const auto& l : list->locales)
    if (l && l->language == lang) {
      found = l.get();
      break;
    }
  if (!found) {
    found = first;
    eng::Debug::Log("No specific locale found for language" + std::string(eng::SystemLanguageName(lang)) +
                        ". Using default : " + std::string(eng::SystemLanguageName(first->language)),
                    this);
  }
  currentLocale_.Reset(const_cast<LocaleDef*>(found));
  OnLangChanged.Invoke();
}

void LocalizationManager::TestLocale(const LocaleDef* locale) {
  currentLocale_.Reset(const_cast<LocaleDef*>(locale));
  OnLangChanged.Invoke();
}

void LocalizationManager::DrawDebug() {
  const LocalesList* list = localesList.get();
  ImGui::BeginGroup();
  ImGui::TextUnformatted("Lang :");
  if (list) {
    for (const auto& l : list->locales) {
      if (!l) continue;
      ImGui::SameLine();
      const bool current = l.get() == CurrentLocale();
      ImGui::PushStyleColor(ImGuiCol_Text, current ? ImVec4(0, 1, 0, 1) : ImVec4(1, 1, 1, 1));
      // The table's address serves as the ID, so buttons with equal labels stay distinct.
      ImGui::PushID(l.get());
      const bool pressed = ImGui::Button(l->languageCode.c_str());
      ImGui::PopID();
      ImGui::PopStyleColor();
      if (pressed) SetLanguage(l->language);
    }
  }
  ImGui::EndGroup();
}

}  // namespace Ovix::MoxaToolkit::Localization

#include "toolkit/localization/localized_text.h"

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"

namespace Ovix::MoxaToolkit::Localization {

void LocalizedText::Awake() {
  if (!text) text = gameObject().GetComponent<eng::Text>();
}

// Subscribed only while enabled, and refreshed on every enable, so a text hidden during a
// language change shows the new language when it comes back.
void LocalizedText::OnEnable() {
  ApplyLocalization();
  if (LocalizationManager* manager = LocalizationManager::Instance()) {
    manager->OnLangChanged.Remove(eng::Bind(this, &LocalizedText::ApplyLocalization));
    manager->OnLangChanged.Add(eng::Bind(this, &LocalizedText::ApplyLocalization));
  }
}

void LocalizedText::OnDisable() {
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->OnLangChanged.Remove(eng::Bind(this, &LocalizedText::ApplyLocalization));
}

void LocalizedText::ChangeKey(const std::string& newKey) {
  key = newKey;
  ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
  eng::Text* target = text.get();
  if (!target) return;
  if (key.empty()) {
    target->text.clear();
    return;
  }
  const LocalizationManager* manager = LocalizationManager::Instance();
  target->text = manager ? manager->Localize(key) : LocalizationUtils::Localize(nullptr, key);
}

}  // namespace Ovix::MoxaToolkit::Localization

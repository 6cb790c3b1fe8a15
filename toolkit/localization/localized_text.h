#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/text.h"

namespace Ovix::MoxaToolkit::Localization {

// A text element that shows the current language's text for its key, and follows language
// changes while it is enabled.
class LocalizedText : public eng::Behaviour {
 public:
  std::string key;
  eng::ObjectRef<eng::Text> text;  // found on this object when not set

  void ChangeKey(const std::string& newKey);
  // Empty key: the empty text; otherwise the manager's text for the key.
  void ApplyLocalization();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("key", key);
    v("text", text);
  }
};

}  // namespace Ovix::MoxaToolkit::Localization

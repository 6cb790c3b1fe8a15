#pragma once
#include <string>

#include "engine/platform/system_language.h"
#include "engine/serial/asset.h"
#include "toolkit/core/serializable_dictionary.h"
#include "toolkit/localization/language_io.h"

namespace Ovix::MoxaToolkit::Localization {

// The texts of one language, by key. Stored as the two parallel lists "keys" and "values".
class LocaleDef : public eng::Asset {
 public:
  class KeysDic : public SerializableDictionary<std::string, std::string> {};

  eng::SystemLanguage language = eng::SystemLanguage::English;
  std::string languageCode;  // shown on the debug buttons
  KeysDic keys;

  // Makes this table current on the scene's manager, without any search.
  void Test();

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("language", language);
    v("languageCode", languageCode);
    v("keys", keys);
  }
};

}  // namespace Ovix::MoxaToolkit::Localization

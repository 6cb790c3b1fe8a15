#pragma once
// Locale tables name their language ("French"), so a designer reads and writes names, not numbers.
#include <string>

#include "engine/platform/system_language.h"
#include "engine/serial/json_io.h"

template <>
struct eng::JsonIO<eng::SystemLanguage> {
  static void Write(const eng::SystemLanguage& v, eng::Json& j, eng::SerialWriter*) {
    j = std::string(eng::SystemLanguageName(v));
  }
  static void Read(eng::SystemLanguage& v, const eng::Json& j, eng::SerialReader& r) {
    if (!j.is_string()) {
      r.Error(std::string("expected a language name such as \"French\", found ") + j.type_name());
      return;
    }
    const auto& name = j.get_ref<const std::string&>();
    if (auto lang = eng::SystemLanguageFromName(name))
      v = *lang;
    else
      r.Error("unknown language \"" + name + "\"");
  }
};

#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/serial/asset.h"
#include "toolkit/localization/locale_def.h"

namespace Ovix::MoxaToolkit::Localization {

// Every language the game ships; the first is the default.
class LocalesList : public eng::Asset {
 public:
  std::vector<eng::ObjectRef<LocaleDef>> locales;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("locales", locales);
  }
};

}  // namespace Ovix::MoxaToolkit::Localization

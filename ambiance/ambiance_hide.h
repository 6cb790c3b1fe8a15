#pragma once
#include <string>

#include "ambiance/ambiance_special_base.h"

namespace Ambiance {

// Hides the object's renderer in the themes that list its id, and follows every theme change.
class AmbianceHide : public AmbianceSpecialBase {
 public:
  std::string id;

  template <class V>
  void Reflect(V& v) {
    AmbianceSpecialBase::Reflect(v);
    v("id", id);
  }

  void OnStart() override;
  void Apply() override;
  void OnDestroy() override;
};

}  // namespace Ambiance

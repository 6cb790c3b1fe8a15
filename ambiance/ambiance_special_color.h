#pragma once
#include <cstdint>
#include <string>

#include "ambiance/ambiance_special_base.h"

namespace Ambiance {

// Puts a special material into one material slot of the object's renderer.
class AmbianceSpecialColor : public AmbianceSpecialBase {
 public:
  std::string id;
  int32_t matIdx = 0;
  bool allowFlip = false;
  bool allowSpecialPiste = false;

  template <class V>
  void Reflect(V& v) {
    AmbianceSpecialBase::Reflect(v);
    v("id", id);
    v("matIdx", matIdx);
    v("allowFlip", allowFlip);
    v("allowSpecialPiste", allowSpecialPiste);
  }

  void Apply() override;
};

}  // namespace Ambiance

#pragma once
#include <cstdint>
#include <string>

#include "ambiance/ambiance_special_base.h"
#include "track/sections/section_object_hooks.h"

namespace Ambiance {

// Puts a special material into one material slot of the object's renderer. On a section's
// ground it runs when the section is set up, before the ground meshes are combined, so the
// combined piste carries the theme's materials.
class AmbianceSpecialColor : public AmbianceSpecialBase, public ISectionGroundColor {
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
  void ApplyToGround() override { Apply(); }
};

}  // namespace Ambiance

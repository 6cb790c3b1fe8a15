#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ambiance/ambiance_special_base.h"

namespace Ambiance {

// Puts special materials into several material slots of the object's renderer.
class AmbianceSpecialColorArray : public AmbianceSpecialBase {
 public:
  struct MaterialOverride {
    int32_t rendererIdx = 0;
    std::string specialMatId;

    template <class V>
    void Reflect(V& v) {
      v("rendererIdx", rendererIdx);
      v("specialMatId", specialMatId);
    }
  };
  std::vector<MaterialOverride> ids;

  template <class V>
  void Reflect(V& v) {
    AmbianceSpecialBase::Reflect(v);
    v("ids", ids);
  }

  void Apply() override;
};

}  // namespace Ambiance

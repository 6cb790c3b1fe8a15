#pragma once
#include <cstdint>
#include <vector>

#include "ambiance/ambiance_def.h"
#include "ambiance/fog_distance.h"
#include "ambiance/special_mat_def.h"
#include "ambiance/special_mesh_def.h"
#include "engine/render/material.h"
#include "engine/serial/asset.h"

namespace Ambiance {

// All themes in progression order, and the special materials they recolour.
class AmbiancesDef : public eng::Asset {
 public:
  eng::ObjectRef<FogDistance> defaultFogDistance;
  eng::ObjectRef<eng::Material> skyMatRef;
  int32_t changeAmbianceSectionCount = 1;
  std::vector<eng::ObjectRef<AmbianceDef>> ambiances;
  std::vector<SpecialMatDef> specialsMatRef;
  std::vector<SpecialMeshDef> defaultMeshes;

  const std::vector<eng::ObjectRef<AmbianceDef>>& GetAmbiancesList() const { return ambiances; }

  // Progression order: themes follow the list, each for changeAmbianceSectionCount levels
  // (at least one), wrapping at the end. Null without themes.
  int32_t ProgressionIndexOfLevel(int32_t levelIdx) const;
  AmbianceDef* GetAmbianceForLevel(int32_t levelIdx) const;
  // Position of a theme in the list, or -1.
  int32_t IndexOf(const AmbianceDef* def) const;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("defaultFogDistance", defaultFogDistance);
    v("skyMatRef", skyMatRef);
    v("changeAmbianceSectionCount", changeAmbianceSectionCount);
    v("ambiances", ambiances);
    v("specialsMatRef", specialsMatRef);
    v("defaultMeshes", defaultMeshes);
  }
};

}  // namespace Ambiance

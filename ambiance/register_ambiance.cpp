/*
 * Makes the theme system's types known to the engine in one call, with data assets going to the
 * asset registry and behaviours to component registration. The hit-blink components of
 * Ovix::Damageable are registered separately by RegisterAmbianceDamageable.
 */
#include "ambiance/register_ambiance.h"

#include "ambiance/ambiance_controller.h"
#include "ambiance/ambiance_hide.h"
#include "ambiance/ambiance_material.h"
#include "ambiance/ambiance_prefab_spawner.h"
#include "ambiance/ambiance_special_color.h"
#include "ambiance/ambiance_special_color_array.h"
#include "ambiance/ambiance_special_mesh.h"
#include "ambiance/ambiance_under_water_fog_color.h"
#include "ambiance/ambiant_particle_color.h"
#include "ambiance/fog_control.h"
#include "ambiance/image_uv_mover.h"
#include "ambiance/material_blink.h"
#include "ambiance/ui_ambiances_progression.h"
#include "ambiance/under_water_fog.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"

namespace Ambiance {

void RegisterAmbiance() {
  eng::AssetRegistry::Register<FogDistance>();
  eng::AssetRegistry::Register<AmbianceDef>();
  eng::AssetRegistry::Register<AmbiancesDef>();
  eng::AssetRegistry::Register<AmbianceMaterial>();
  eng::RegisterComponent<AmbianceController>();
  // This component and the next three derive from AmbianceSpecialBase, which has no line of its
  // own because it only supplies their shared start logic.
  eng::RegisterComponent<AmbianceSpecialColor>();
  eng::RegisterComponent<AmbianceSpecialColorArray>();
  eng::RegisterComponent<AmbianceSpecialMesh>();
  eng::RegisterComponent<AmbianceHide>();
  eng::RegisterComponent<AmbiancePrefabSpawner>();
  eng::RegisterComponent<AmbiantParticleColor>();
  eng::RegisterComponent<FogControl>();
  eng::RegisterComponent<UnderWaterFog>();
  eng::RegisterComponent<AmbianceUnderWaterFogColor>();
  eng::RegisterComponent<MaterialBlink>();
  eng::RegisterComponent<ImageUVMover>();
  eng::RegisterComponent<UIAmbiancesProgression>();
  // The progression widget's levelPrefab refers to this type, so the two belong together.
  eng::RegisterComponent<UIAmbiancesProgressionLevel>();
}

}  // namespace Ambiance

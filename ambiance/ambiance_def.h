/*
 * Holds the data of one theme and answers lookups by id into its lists. Reflect passes the stored
 * fields to a visitor under fixed keys, while the Get methods and IsHidden only read the lists.
 * Try and TryFire hand the theme itself to the controller and change nothing here.
 */
#pragma once
#include <string>
#include <vector>

#include "ambiance/fog_distance.h"
#include "ambiance/special_color_def.h"
#include "ambiance/special_color_ground_def.h"
#include "ambiance/special_mesh_def.h"
#include "ambiance/special_prefab_def.h"
#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/serial/asset.h"
#include "engine/ui/sprite.h"

namespace Ambiance {

// One visual theme: sky, fog, sun, ambient light, special material colours, decor.
class AmbianceDef : public eng::Asset {
 public:
  eng::ObjectRef<eng::Sprite> thumb;
  eng::ObjectRef<FogDistance> fogDistance;
  bool specialePiste = false;
  eng::ObjectRef<eng::Material> skyMat;
  eng::ObjectRef<eng::Texture2D> skyPano;
  eng::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  bool changeDirLight = false;
  eng::Color dirLightColor = eng::Color::white;
  eng::Vector3 dirLightRotation{50.0f, -30.0f, 0.0f};
  float dirLightIntensity = 1.0f;
  bool changeEnvironnementLighting = false;
  eng::Color skyColor{0.21f, 0.23f, 0.26f, 1.0f};
  eng::Color equatorColor{0.11f, 0.12f, 0.13f, 1.0f};
  eng::Color groundColor{0.05f, 0.04f, 0.03f, 1.0f};
  // Order matters in this list and the next two: when two entries share an id, the lookups return
  // the earlier one.
  std::vector<SpecialColorDef> specialColors;
  std::vector<SpecialPrefabDef> specialPrefabs;
  std::vector<SpecialMeshDef> specialMeshes;
  std::vector<SpecialColorGroundDef> specialColorsGround;
  // Read through IsHidden; an empty list hides nothing.
  std::vector<std::string> hiddenElementsIds;
  // A theme can refer to another theme here; the reference starts out unset.
  eng::ObjectRef<AmbianceDef> fireAmbiance;

  // First entry with that id, or null.
  const SpecialColorDef* GetSpecialColor(const std::string& id) const;
  // The pointer stays owned by this theme and is valid only while the list is unchanged; callers
  // must handle null for an id the theme doesn't define.
  const SpecialPrefabDef* GetSpecialPrefab(const std::string& id) const;
  const SpecialMeshDef* GetSpecialMesh(const std::string& id) const;
  bool IsHidden(const std::string& id) const;

  // Preview on the scene's controller: this theme, normal or on fire.
  void Try();
  void TryFire();

  // The visitor sees only what is listed here, so a new field needs its own line. The keys are
  // plain strings, independent of the member names: renaming a member doesn't rename its key.
  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("thumb", thumb);
    v("fogDistance", fogDistance);
    v("specialePiste", specialePiste);
    v("skyMat", skyMat);
    v("skyPano", skyPano);
    v("fogColor", fogColor);
    v("changeDirLight", changeDirLight);
    v("dirLightColor", dirLightColor);
    v("dirLightRotation", dirLightRotation);
    v("dirLightIntensity", dirLightIntensity);
    v("changeEnvironnementLighting", changeEnvironnementLighting);
    v("skyColor", skyColor);
    v("equatorColor", equatorColor);
    v("groundColor", groundColor);
    v("specialColors", specialColors);
    v("specialPrefabs", specialPrefabs);
    v("specialMeshes", specialMeshes);
    v("specialColorsGround", specialColorsGround);
    v("hiddenElementsIds", hiddenElementsIds);
    v("fireAmbiance", fireAmbiance);
  }
};

}  // namespace Ambiance

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ambiance/ambiance_def.h"
#include "ambiance/ambiances_def.h"
#include "defs/core_def.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/mesh/mesh.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "toolkit/core/serializable_dictionary.h"
#include "toolkit/core/unique_instance.h"

namespace Ambiance {

// Applies the level's theme. Owns one run-time copy of every special material and recolours
// these copies in place, so every renderer using one follows the theme without being visited.
class AmbianceController : public Ovix::MoxaToolkit::UniqueInstance<AmbianceController> {
 public:
  using MaterialMap = std::map<std::string, eng::Material*, std::less<>>;

  eng::ObjectRef<AmbiancesDef> ambiancesDef;
  eng::ObjectRef<CoreDef> coreDef;
  eng::ObjectRef<eng::Light> dirLight;
  // Debug colour overrides by special material id; the sky reads the key debugSkyColorKey().
  Ovix::MoxaToolkit::SerializableDictionary<std::string, eng::Color> debugColors;
  eng::ObjectRef<AmbianceDef> forcedAmbiance;
  bool currentlyOnFire = false;

  eng::Event<> OnAmbianceChange;

  template <class V>
  void Reflect(V& v) {
    UniqueInstance::Reflect(v);
    v("ambiancesDef", ambiancesDef);
    v("coreDef", coreDef);
    v("dirLight", dirLight);
    v("debugColors", debugColors);
  }

  void SetLevelIdx(int32_t levelIdx, bool onFire = false, bool forceReload = false);
  AmbianceDef* GetAmbianceOfLevelIdx(int32_t levelIdx) const;
  void ForceAmbiance(AmbianceDef* amb);
  void TryAmbiance(AmbianceDef* ambianceDef, bool onFire);

  // The run-time special material for an id (its flipped or special-piste copy when asked for
  // and current), or null.
  eng::Material* GetSpecialMat(const std::string& id, bool allowSpecialPiste, bool allowFlip) const;
  // The current theme's mesh for an id, else the default one, else null.
  eng::Mesh* GetSpecialMesh(const std::string& id) const;
  static std::string GetFlippedId(const std::string& id) { return id + "_f"; }
  static std::string GetSpecialPistId(const std::string& id) { return id + "_p"; }

  const std::string& debugSkyColorKey() const { return debugSkyColorKey_; }
  AmbianceDef* CurrentAmbiance() const { return currentAmbiance_.get(); }
  AmbianceDef* CurrentAmbianceToUse() const { return currentAmbianceToUse_.get(); }
  int32_t CurrentLevelIdx() const { return currentLevelIdx_; }
  // Progression step of the level (level / ChangeAmbianceSectionCount) and the applied theme's
  // position in the list.
  int32_t CurrentAmbianceIdx() const { return currentAmbianceIdx_; }
  int32_t CurrentAmbianceRealIdx() const { return currentAmbianceRealIdx_; }
  int32_t ChangeAmbianceSectionCount() const;
  eng::Material* SkyMat() const { return skyMat_.get(); }
  // Null before start-up.
  const MaterialMap* SpecialMats() const { return specialMatsReady_ ? &specialMats_ : nullptr; }
  bool Flip = false;
  bool SpecialePiste = false;

 protected:
  void AwakeInstance() override;

 private:
  void SetAmbiance(AmbianceDef* def, bool fire);
  void ApplySpecialColor(const AmbianceDef& use);
  void ApplySpecialColorToMat(eng::Material& mat, const SpecialColorDef& sc) const;
  static void ApplyMaterialSet(eng::Material& mat, const SpecialColorGroundDef& g);
  eng::Material* FindMat(std::string_view key) const;
  eng::Material* Own(std::unique_ptr<eng::Material> m);
  eng::Material* SkyCopyOf(eng::Material& source);

  std::string debugSkyColorKey_ = "debug_sky_color";
  eng::ObjectRef<AmbianceDef> currentAmbiance_;
  eng::ObjectRef<AmbianceDef> currentAmbianceToUse_;
  int32_t currentLevelIdx_ = 0;
  int32_t currentAmbianceIdx_ = 0;
  int32_t currentAmbianceRealIdx_ = 0;
  bool applied_ = false;
  eng::ObjectRef<eng::Material> skyMat_;
  MaterialMap specialMats_;
  bool specialMatsReady_ = false;
  // Copies made by this controller; they live as long as it does.
  std::vector<std::unique_ptr<eng::Material>> owned_;
  // One sky copy per theme sky material, reused by every later application of that theme.
  std::vector<std::pair<eng::ObjectRef<eng::Material>, eng::Material*>> skyCopies_;
};

}  // namespace Ambiance

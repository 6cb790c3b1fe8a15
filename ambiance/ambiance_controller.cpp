/*
 * Turns the theme chosen for a level into render settings, light values and material properties.
 * At start-up AwakeInstance copies the special materials and the sky material; later theme changes
 * write into these copies, so renderers that hold them need no new assignment. SetLevelIdx,
 * ForceAmbiance and TryAmbiance all end in SetAmbiance, which applies the theme and then raises
 * OnAmbianceChange. GetSpecialMat and GetSpecialMesh answer lookups from the state this leaves
 * behind.
 */
#include "ambiance/ambiance_controller.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/render_settings.h"

namespace Ambiance {

void AmbianceController::AwakeInstance() {
  specialMats_.clear();
  // Set before the definitions are checked, so a controller without them offers an empty map
  // rather than null.
  specialMatsReady_ = true;
  AmbiancesDef* defs = ambiancesDef.get();
  if (!defs) {
    eng::Debug::LogWarning("AmbianceController has no ambiancesDef: no theme will be applied", this);
    return;
  }
  for (const SpecialMatDef& s : defs->specialsMatRef) {
    eng::Material* ref = s.materialRef.get();
    if (!ref) {
      eng::Debug::LogError("AmbianceController: special material " + s.id + " has no materialRef", this);
      continue;
    }
    // The theme colours go into a copy because the reference material is a shared asset, and its
    // texture is read again later as the fallback.
    eng::Material* copy = Own(eng::Material::Copy(*ref));
    copy->set_name(ref->name() + "_" + s.id);
    specialMats_[s.id] = copy;
    if (s.flippable) {
      eng::Material* flipped = Own(eng::Material::Copy(*ref));
      flipped->set_name(ref->name() + "_" + s.id + "_f");
      // A negative vertical scale mirrors the texture: a scale of (2, 3) becomes (2, -3).
      eng::Vector2 scale = flipped->mainTextureScale();
      scale.y = -scale.y;
      flipped->set_mainTextureScale(scale);
      specialMats_[GetFlippedId(s.id)] = flipped;
    }
    if (eng::Material* piste = s.materialRefSpecialePiste.get()) {
      eng::Material* p = Own(eng::Material::Copy(*piste));
      p->set_name(piste->name() + "_" + s.id + "_p");
      specialMats_[GetSpecialPistId(s.id)] = p;
    }
  }
  if (eng::Material* sky = defs->skyMatRef.get()) {
    // Used by the themes that bring no sky material of their own.
    skyMat_.Reset(Own(eng::Material::Copy(*sky)));
    eng::RenderSettings::Get().skybox = skyMat_;
  }
}

eng::Material* AmbianceController::Own(std::unique_ptr<eng::Material> m) {
  // Growing the vector moves the unique_ptrs but not the materials they point to, so pointers
  // handed out earlier stay valid.
  owned_.push_back(std::move(m));
  return owned_.back().get();
}

// Sources are matched by address, not by name or content. The first use of a source makes the
// copy, and later uses get the same one, so switching themes back and forth does not add
// materials.
eng::Material* AmbianceController::SkyCopyOf(eng::Material& source) {
  for (auto& [src, copy] : skyCopies_)
    if (src.get() == &source) return copy;
  eng::Material* copy = Own(eng::Material::Copy(source));
  skyCopies_.emplace_back(eng::ObjectRef<eng::Material>(&source), copy);
  return copy;
}

int32_t AmbianceController::ChangeAmbianceSectionCount() const {
  return ambiancesDef ? ambiancesDef->changeAmbianceSectionCount : 1;
}

void AmbianceController::SetLevelIdx(int32_t levelIdx, bool onFire, bool forceReload) {
  // applied_ lets the first call through even though level 0 without fire equals the initial
  // values. It is set once a theme has really been applied, so a call that found no theme does not
  // block the next one.
  if (!forceReload && applied_ && levelIdx == currentLevelIdx_ && onFire == currentlyOnFire) return;
  currentLevelIdx_ = levelIdx;
  currentlyOnFire = onFire;
  // The level is recorded even while a theme is forced, so clearing the forced theme returns to
  // the right level.
  SetAmbiance(forcedAmbiance ? forcedAmbiance.get() : GetAmbianceOfLevelIdx(levelIdx), onFire);
}

// Without coreDef the list decides. With it the level's own theme is used, and a missing level, an
// empty reference or an object of another type falls back to the first theme, which is null when
// the list is empty.
AmbianceDef* AmbianceController::GetAmbianceOfLevelIdx(int32_t levelIdx) const {
  AmbiancesDef* defs = ambiancesDef.get();
  AmbianceDef* first = defs && !defs->ambiances.empty() ? defs->ambiances.front().get() : nullptr;
  // Without level records the themes follow the list, a few levels each.
  if (!coreDef) return defs ? defs->GetAmbianceForLevel(levelIdx) : nullptr;
  const LevelDef* level = coreDef->GetLevel(levelIdx);
  if (!level || !level->ambiance) return first;
  auto* def = dynamic_cast<AmbianceDef*>(level->ambiance.get());
  if (!def) {
    eng::Debug::LogError("Level " + std::to_string(levelIdx) + " names ambiance " + level->ambiance->name() +
                             ", which is not an AmbianceDef; using the first theme",
                         this);
    return first;
  }
  return def;
}

// Null clears the forced theme. The reload has to be forced because level and fire state have not
// changed.
void AmbianceController::ForceAmbiance(AmbianceDef* amb) {
  forcedAmbiance.Reset(amb);
  SetLevelIdx(currentLevelIdx_, currentlyOnFire, true);
}

// Leaves the recorded level, the fire state and any forced theme alone. A later unforced
// SetLevelIdx with the recorded values therefore returns early and the tried theme stays.
void AmbianceController::TryAmbiance(AmbianceDef* ambianceDef, bool onFire) { SetAmbiance(ambianceDef, onFire); }

void AmbianceController::SetAmbiance(AmbianceDef* def, bool fire) {
  // Without a theme the previous look stays complete and no event is raised.
  if (!def) return;
  applied_ = true;
  currentAmbiance_.Reset(def);
  SpecialePiste = def->specialePiste;
  // The fire variant supplies the fog colour, the special colours and the meshes. Sky, fog
  // distances, light and ambient colours below are still read from def.
  AmbianceDef* use = fire && def->fireAmbiance ? def->fireAmbiance.get() : def;
  currentAmbianceToUse_.Reset(use);
  if (AmbiancesDef* defs = ambiancesDef.get()) {
    // Level 7 with 3 levels per theme gives step 2. The lower bound of 1 prevents a division by
    // zero.
    currentAmbianceIdx_ = currentLevelIdx_ / std::max<int32_t>(1, defs->changeAmbianceSectionCount);
    const int32_t at = defs->IndexOf(def);
    const auto n = static_cast<int32_t>(defs->ambiances.size());
    // A theme that is not in the list, such as one passed to TryAmbiance, gets the position its
    // step would have: step 2 in a list of two gives 0.
    currentAmbianceRealIdx_ = at >= 0 ? at : (n > 0 ? currentAmbianceIdx_ % n : 0);
  }

  eng::RenderSettings& rs = eng::RenderSettings::Get();
  rs.fog = true;
  rs.fogColor = use->fogColor;
  ApplySpecialColor(*use);

  eng::Material* sky = def->skyMat ? SkyCopyOf(*def->skyMat) : skyMat_.get();
  if (sky) {
    rs.skybox.Reset(sky);
    if (const eng::Color* c = debugColors.Find(debugSkyColorKey_)) {
      sky->SetColor("_SkyColor1", *c);
      sky->SetColor("_SkyColor2", *c);
      sky->SetColor("_SkyColor3", *c);
    } else {
      sky->SetTexture("_MainTex", def->skyPano.get());
    }
  }

  // The theme's distances come first, then the list's default, then the initial values of
  // FogDistance.
  const FogDistance* fd =
      def->fogDistance ? def->fogDistance.get() : (ambiancesDef ? ambiancesDef->defaultFogDistance.get() : nullptr);
  if (fd) {
    rs.fogStartDistance = fd->start;
    rs.fogEndDistance = fd->end;
  } else {
    FogDistance defaults;
    rs.fogStartDistance = defaults.start;
    rs.fogEndDistance = defaults.end;
  }

  // A theme that does not change the light keeps whatever the previous theme set; the same holds
  // for the ambient colours below.
  if (def->changeDirLight && dirLight) {
    dirLight->color = def->dirLightColor;
    dirLight->transform().set_rotation(eng::Quat::Euler(def->dirLightRotation));
    dirLight->intensity = def->dirLightIntensity;
  }
  if (def->changeEnvironnementLighting) {
    rs.ambientMode = eng::AmbientMode::Trilight;
    rs.ambientSkyColor = def->skyColor;
    rs.ambientEquatorColor = def->equatorColor;
    rs.ambientGroundColor = def->groundColor;
  }
  // Raised last, so listeners that look up materials or meshes see the new theme in full.
  OnAmbianceChange.Invoke();
}

eng::Material* AmbianceController::FindMat(std::string_view key) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = specialMats_.find(key);
  return it == specialMats_.end() ? nullptr : it->second;
}

void AmbianceController::ApplySpecialColor(const AmbianceDef& use) {
  for (const SpecialColorDef& sc : use.specialColors) {
    const std::string key = sc.specialPiste ? GetSpecialPistId(sc.id) : sc.id;
    if (eng::Material* m = FindMat(key)) {
      ApplySpecialColorToMat(*m, sc);
    } else {
      eng::Debug::LogError("Ambiance " + use.name() + " is trying to set undefined special material " + sc.id +
                               ". Please check ambiance or define it in AmbianceController ",
                           this);
    }
    // A missing flipped copy is no error, since just the flippable materials have one.
    if (eng::Material* f = FindMat(GetFlippedId(sc.id))) ApplySpecialColorToMat(*f, sc);
  }
  for (const SpecialColorGroundDef& g : use.specialColorsGround) {
    if (eng::Material* m = FindMat(g.id)) {
      ApplyMaterialSet(*m, g);
    } else {
      eng::Debug::LogError("Ambiance " + use.name() + " is trying to set undefined special material ground " + g.id +
                               ". Please check ambiance or define it in AmbianceController ",
                           this);
    }
  }
}

void AmbianceController::ApplySpecialColorToMat(eng::Material& mat, const SpecialColorDef& sc) const {
  // A debug colour replaces the whole definition: the texture is removed so that the plain colour
  // shows, and the theme's values are not applied.
  if (const eng::Color* debug = debugColors.Find(sc.id)) {
    mat.SetColor("_TintColor", *debug);
    mat.SetColor("_ColorAdd", *debug);
    mat.SetColor("_EmissionColor", *debug);
    mat.set_mainTexture(nullptr);
    return;
  }
  mat.set_color(sc.color);
  if (mat.HasProperty("_TintColor")) mat.SetColor("_TintColor", sc.color);
  if (mat.HasProperty("_ColorAdd")) mat.SetColor("_ColorAdd", sc.colorAdd);
  if (mat.HasProperty("_EmissionColor")) {
    mat.EnableKeyword("_EMISSION");
    mat.SetColor("_EmissionColor", sc.colorEmission);
  }
  if (sc.textureEmission && mat.HasProperty("_EmissionMap")) mat.SetTexture("_EmissionMap", sc.textureEmission.get());
  if (sc.textureNormalMap && mat.HasProperty("_DetailNormalMap"))
    mat.SetTexture("_DetailNormalMap", sc.textureNormalMap.get());
  if (sc.texture) {
    mat.set_mainTexture(sc.texture.get());
  } else if (ambiancesDef) {
    // The copy may still hold an earlier theme's texture, so a colour without one puts the
    // reference material's texture back.
    for (const SpecialMatDef& s : ambiancesDef->specialsMatRef) {
      if (s.id != sc.id) continue;
      if (s.materialRef) mat.set_mainTexture(s.materialRef->mainTexture());
      break;
    }
  }
}

void AmbianceController::ApplyMaterialSet(eng::Material& mat, const SpecialColorGroundDef& g) {
  // The prefix selects the slope, so _Good and Albedo make _GoodAlbedo. An absent set leaves its
  // four textures untouched, while a present one writes all four, including those that are empty.
  auto set = [&mat](const std::optional<SpecialMatSet>& s, const std::string& prefix) {
    if (!s) return;
    mat.SetTexture(prefix + "Albedo", s->albedo.get());
    mat.SetTexture(prefix + "Metallic", s->metallic.get());
    mat.SetTexture(prefix + "Normal", s->normal.get());
    mat.SetTexture(prefix + "Height", s->height.get());
  };
  set(g.goodDef, "_Good");
  set(g.normDef, "_Norm");
  set(g.badDef, "_Bad");
}

eng::Material* AmbianceController::GetSpecialMat(const std::string& id, bool allowSpecialPiste, bool allowFlip) const {
  if (!specialMatsReady_) return nullptr;
  // The flipped copy is tried before the special-piste one, and a variant that does not exist
  // falls through to the next choice. With both flags set, an id that has no flipped copy still
  // gets its special-piste copy.
  if (Flip && allowFlip)
    if (eng::Material* m = FindMat(GetFlippedId(id))) return m;
  if (SpecialePiste && allowSpecialPiste)
    if (eng::Material* m = FindMat(GetSpecialPistId(id))) return m;
  return FindMat(id);
}

eng::Mesh* AmbianceController::GetSpecialMesh(const std::string& id) const {
  // A theme entry without a mesh does not count, so the default for that id is used instead.
  if (AmbianceDef* use = currentAmbianceToUse_.get())
    if (const SpecialMeshDef* m = use->GetSpecialMesh(id))
      if (m->sharedMesh) return m->sharedMesh.get();
  if (ambiancesDef)
    for (const SpecialMeshDef& m : ambiancesDef->defaultMeshes)
      if (m.id == id) return m.sharedMesh.get();
  return nullptr;
}

}  // namespace Ambiance

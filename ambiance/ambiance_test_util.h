/*
 * Builds a minimal theme definition without content files and puts a controller on it. ThemeSet
 * owns what it creates and hands out raw pointers, which are valid only while the set lives. A
 * test makes the set, adds its themes to the list in defs, then passes defs to AddController.
 */
#pragma once
// Test support: themes and special materials built in code, and a controller on them.
#include <memory>
#include <string>
#include <vector>

#include "ambiance/ambiance_controller.h"
#include "ambiance/ambiance_def.h"
#include "ambiance/ambiances_def.h"
#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture2d.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"

namespace Ambiance::testing {

struct ThemeSet {
  std::vector<std::unique_ptr<eng::Object>> owned;
  AmbiancesDef* defs = nullptr;
  eng::Material* pisteRef = nullptr;
  eng::Material* borderRef = nullptr;
  eng::Material* pisteSpecialRef = nullptr;
  eng::Texture2D* borderTex = nullptr;

  template <class T>
  T* Own(std::unique_ptr<T> p) {
    // Read before the move, which leaves p empty.
    T* raw = p.get();
    owned.push_back(std::move(p));
    return raw;
  }
  // The theme is owned here but not added to defs->ambiances; the caller does that in the order it
  // needs.
  AmbianceDef* Theme(const std::string& name, const eng::Color& fog) {
    auto* d = Own(eng::AssetRegistry::Create<AmbianceDef>());
    d->set_name(name);
    d->fogColor = fog;
    return d;
  }
  ThemeSet() {
    defs = Own(eng::AssetRegistry::Create<AmbiancesDef>());
    pisteRef = Own(std::make_unique<eng::Material>("Ground", "piste"));
    pisteSpecialRef = Own(std::make_unique<eng::Material>("Ground", "piste_special"));
    borderRef = Own(std::make_unique<eng::Material>("Lit", "border"));
    borderTex = Own(eng::Texture2D::Solid(eng::Color::white));
    borderRef->set_mainTexture(borderTex);
    // The two entries cover different options: "piste" has a special variant and no mirrored copy,
    // "border" the reverse.
    defs->specialsMatRef = {
        {"piste", eng::ObjectRef<eng::Material>(pisteRef), false, eng::ObjectRef<eng::Material>(pisteSpecialRef)},
        {"border", eng::ObjectRef<eng::Material>(borderRef), true, {}}};
    defs->skyMatRef.Reset(Own(std::make_unique<eng::Material>("Skybox/Panorama", "sky")));
  }
};

inline AmbianceController* AddController(AmbiancesDef* defs, bool active = true) {
  auto* go = eng::GameObject::Create("Ambiance");
  // Kept inactive so that ambiancesDef is set before the object becomes active.
  go->SetActive(false);
  auto* c = go->AddComponent<AmbianceController>();
  c->ambiancesDef.Reset(defs);
  if (active) go->SetActive(true);
  return c;
}

}  // namespace Ambiance::testing

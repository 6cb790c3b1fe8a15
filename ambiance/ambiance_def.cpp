/*
 * Finds a theme's special entries by id with a linear scan, and passes previews to the scene's
 * controller. Without a controller, a preview does nothing.
 */
#include "ambiance/ambiance_def.h"

#include <algorithm>

#include "ambiance/ambiance_controller.h"

namespace Ambiance {

namespace {
// Ids compare exactly and the first match wins, so a later duplicate is never returned. The result
// points into the vector, so adding or removing entries can leave it dangling.
template <class T>
const T* FirstWithId(const std::vector<T>& list, const std::string& id) {
  for (const T& e : list)
    if (e.id == id) return &e;
  return nullptr;
}
}  // namespace

const SpecialColorDef* AmbianceDef::GetSpecialColor(const std::string& id) const {
  return FirstWithId(specialColors, id);
}
const SpecialPrefabDef* AmbianceDef::GetSpecialPrefab(const std::string& id) const {
  return FirstWithId(specialPrefabs, id);
}
const SpecialMeshDef* AmbianceDef::GetSpecialMesh(const std::string& id) const {
  return FirstWithId(specialMeshes, id);
}
bool AmbianceDef::IsHidden(const std::string& id) const {
  return std::find(hiddenElementsIds.begin(), hiddenElementsIds.end(), id) != hiddenElementsIds.end();
}

void AmbianceDef::Try() {
  if (auto* c = AmbianceController::Instance()) c->TryAmbiance(this, false);
}
void AmbianceDef::TryFire() {
  // The flag is the only difference from Try: true asks for the theme on fire.
  if (auto* c = AmbianceController::Instance()) c->TryAmbiance(this, true);
}

}  // namespace Ambiance

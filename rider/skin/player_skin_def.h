#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect_refs.h"
#include "profile/customization/customizable_def.h"
#include "rider/skin/character_skin.h"

// One rider skin: a display name and one skin template per team.
class PlayerSkinDef : public CustomizableDef {
 public:
  std::string displayName;

  template <class V>
  void Reflect(V& v) {
    CustomizableDef::Reflect(v);
    v("displayName", displayName);
    v("prefabPerTeam", prefabPerTeam_);
  }

  // The template for the team, else the first one; null (with an error) when there is none.
  CharacterSkin* GetSkinForTeam(int teamIdx) const;
  // The text of "skin_<asset name>", lower-cased.
  std::string GetLocalizedName() const;

  const std::vector<eng::ObjectRef<CharacterSkin>>& prefabPerTeam() const { return prefabPerTeam_; }
  void set_prefabPerTeam(std::vector<eng::ObjectRef<CharacterSkin>> prefabs) { prefabPerTeam_ = std::move(prefabs); }

 private:
  std::vector<eng::ObjectRef<CharacterSkin>> prefabPerTeam_;
};

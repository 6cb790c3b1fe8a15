/*
 * Dresses a character in a pooled copy of a skin and announces its set-up and start through
 * events. Setup chooses the skin and hands it to UpdateSkin, so listeners of onSetup run after
 * that attempt.
 */
#include "race/characters/character.h"

#include "engine/core/game_object.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/transform_extensions.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;
using Ovix::MoxaToolkit::Pooling::TransformExtensions;

void Character::Setup(PlayerSkinDef* forceSkin) {
  if (forceSkin)
    UpdateSkin(forceSkin);
  else if (defaultSkin)
    UpdateSkin(defaultSkin.get());
  // Fires even when there is neither a forced nor a default skin.
  onSetup.Invoke();
}

void Character::UpdateSkin(PlayerSkinDef* skinDef) {
  if (!skinDef) return;
  eng::Transform* container = skinContainer ? skinContainer.get() : &transform();
  // Without a container the copy goes under the character itself, whose other children must stay,
  // so nothing is cleared.
  if (skinContainer) TransformExtensions::ClearChildren(*container);
  CharacterSkin* tpl = skinDef->GetSkinForTeam(teamHandler ? teamHandler->TeamIdx() : 0);
  if (!tpl) return;  // the definition has reported what is missing
  CharacterSkin* copy = PoolsManager::InstantiatePrefab<CharacterSkin>(tpl, container, eng::Vector3(0),
                                                                       eng::Quaternion(1, 0, 0, 0), true);
  if (!copy) return;
  currentSkin_.Reset(copy);
  currentSkinDef_.Reset(skinDef);
  copy->Setup(skinDef);
}

void Character::Go() {
  Started = true;
  onGo.Invoke();
}

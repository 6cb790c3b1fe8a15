/*
 * Applies the forced skin, else the default one, then fires onSetup even when neither is set.
 */
#include "match/placeholders/character.h"

void Character::Setup(PlayerSkinDef* forceSkin) {
  if (forceSkin)
    UpdateSkin(forceSkin);
  else if (defaultSkin)
    UpdateSkin(defaultSkin.get());
  onSetup.Invoke();
}

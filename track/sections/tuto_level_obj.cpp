/*
 * Switches a level object on or off; TutoInit goes through TutoSetVisibility, so the lock covers
 * both.
 */
#include "track/sections/tuto_level_obj.h"

#include "engine/core/game_object.h"

void TutoLevelObj::TutoInit() { TutoSetVisibility(defaultStateVisible); }

void TutoLevelObj::TutoSetVisibility(bool visible) {
  if (!allowTutoChangeVisibility) return;
  if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}

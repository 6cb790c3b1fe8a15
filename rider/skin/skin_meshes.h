#pragma once
#include "engine/math/color.h"

// Builds the vehicle meshes and the skin materials for the current world and registers them
// with the resources, where the skin templates refer to them:
//   meshes/skins/<vehicle>_body, _frame, _rider_suit, _rider_gear, _wheel (buggy, quad, sled, kart),
//   meshes/skins/strut, sled_roller,
//   materials/skins/paint_team0, paint_team1 (the team colours), neutral, dust, flame,
//   textures/skins/soft_dot.
// Call once per world before loading a skin template; later calls do nothing.
void RegisterSkinMeshes();

// The paint colour of a team's skins (team 0 is the player's).
eng::Color SkinTeamColor(int teamIdx);
inline constexpr int kSkinTeamCount = 2;

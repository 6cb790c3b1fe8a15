#pragma once
#include "engine/physics/collider.h"
#include "match/characters/player.h"

// The rider behind a contact: a Player on the collider's object or one of its ancestors, or
// null for anything else touching a track object.
inline Player* FindRider(eng::Collider& other) { return other.GetComponentInParent<Player>(); }

#pragma once
#include "defs/i_track_rider.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

// The rider behind a contact: a component that is an ITrackRider on the collider's object or one
// of its ancestors, or null for anything else touching a track object. Runs on a contact only.
inline ITrackRider* FindRider(eng::Collider& other) {
  for (eng::Transform* t = &other.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rider = dynamic_cast<ITrackRider*>(c.get())) return rider;
  return nullptr;
}

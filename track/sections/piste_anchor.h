#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "track/curves/trajectory.h"

// Places its object on a piste by distance along the centre line, so a designer writes "35 units
// in, 2 to the right" instead of world coordinates. Applied by its section at set-up, after the
// section is placed and mirrored (a mirrored section mirrors its anchors with it).
class PisteAnchor : public eng::Behaviour {
 public:
  eng::ObjectRef<Trajectory> trajectory;
  float distance = 0.0f;     // along the centre line from its first joint, in world units
  float lateral = 0.0f;      // towards the rider's right
  float height = 0.0f;       // above the centre line
  bool alignToPiste = true;  // face along the piste (yaw and pitch) rather than keep the rotation

  void Apply();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("trajectory", trajectory);
    v("distance", distance);
    v("lateral", lateral);
    v("height", height);
    v("alignToPiste", alignToPiste);
  }
};

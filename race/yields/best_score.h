#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

// The best-distance marker the match leaves on the track: a line across the piste where the
// best race ended, and a flag where the last one did.
class BestScore : public eng::Behaviour {
 public:
  float addPosForwardFlage = 4.0f;  // how far beyond the marker, down the piste, the flag stands
  eng::ObjectRef<eng::GameObject> flagObject;
  eng::ObjectRef<eng::GameObject> lineObject;

  // Shows the flag and the line as asked; the flag goes to the world position.
  void SetPositionOnGround(bool showFlag, bool showLineBest, const eng::Vector3& position);

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("addPosForwardFlage", addPosForwardFlage);
    v("flagObject", flagObject);
    v("lineObject", lineObject);
  }
};

#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

// Placeholder: the best-distance marker with its flag and line.
class BestScore : public eng::Behaviour {
 public:
  float addPosForwardFlage = 4.0f;  // how far beyond the marker, along z, the flag stands
  eng::ObjectRef<eng::GameObject> flagObject;
  eng::ObjectRef<eng::GameObject> lineObject;
  bool flagShown = false;
  bool lineShown = false;

  void SetPositionOnGround(bool showFlag, bool showLineBest, const eng::Vector3& flagPosition) {
    flagShown = showFlag;
    lineShown = showLineBest;
    if (flagObject) {
      flagObject->SetActive(showFlag);
      flagObject->transform().set_position(flagPosition);
    }
    if (lineObject) lineObject->SetActive(showLineBest);
  }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("addPosForwardFlage", addPosForwardFlage);
    v("flagObject", flagObject);
    v("lineObject", lineObject);
  }
};

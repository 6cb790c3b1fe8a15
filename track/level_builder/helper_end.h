#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

// Places a section's end marker between two edge markers, facing across the line between them,
// when the section is created.
class HelperEnd : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> left;
  eng::ObjectRef<eng::Transform> right;
  eng::ObjectRef<eng::Transform> endPosition;

  void Awake() override { PlacePosition(); }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("left", left);
    v("right", right);
    v("endPosition", endPosition);
  }

 private:
  void PlacePosition();
};

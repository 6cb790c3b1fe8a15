#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

// The intact view of a breakable obstacle. Breaking swaps it for a copy of the broken view
// (separate pieces that fly apart); a reset gives the copy back and shows the intact view.
class DestructibleStaticSplit : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> objectToInstanciateWhenDetroyed;
  eng::ObjectRef<eng::GameObject> objInstante;  // the current broken view, not stored

  void StartDestruction();
  void ResetScript();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("objectToInstanciateWhenDetroyed", objectToInstanciateWhenDetroyed);
  }
};

#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "race/characters/character.h"

// A computer opponent's shell: it hears its character's set-up and start, and drives nothing
// (every race is the player alone).
class AI : public eng::Behaviour {
 public:
  eng::ObjectRef<::Character> character;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("character", character);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Go();
};

#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace Ambiance {

// Tints a particle system's start colour with the theme's colour for an id.
class AmbiantParticleColor : public eng::Behaviour {
 public:
  std::string id;
  eng::ObjectRef<eng::ParticleSystem> part;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("id", id);
    v("part", part);
  }

  void Start() override;
  void OnDestroy() override;
  void OnAmbianceChange();
};

}  // namespace Ambiance

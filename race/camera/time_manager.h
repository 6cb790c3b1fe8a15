#pragma once
#include "toolkit/core/unique_instance.h"

// Slow motion for the scene: the time scale, with the physics step shortened alongside so
// physics keeps its resolution.
class TimeManager : public Ovix::MoxaToolkit::UniqueInstance<TimeManager> {
 public:
  float defaultTimescale = 1;
  float defaultFixedTimestep = 0.01f;

  template <class V>
  void Reflect(V& v) {
    UniqueInstance::Reflect(v);
    v("defaultTimescale", defaultTimescale);
    v("defaultFixedTimestep", defaultFixedTimestep);
  }

  // 0 pauses and leaves the physics step as it is.
  void SetBulletTime(float timeScale);
  void SetDefaultTime();
};

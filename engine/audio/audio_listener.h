#pragma once
#include "engine/core/component.h"

namespace eng {

// The ears of the scene. With no enabled listener on an active object everything is silent
// (sources still play and advance). volume and pause act on the current world's output.
class AudioListener : public Behaviour {
 public:
  // Master gain 0..1 on top of the mixer.
  static float volume();
  static void set_volume(float v);
  // Freezes every source: no sound, and time() stops advancing.
  static bool pause();
  static void set_pause(bool p);

  void OnEnable() override;
};

}  // namespace eng

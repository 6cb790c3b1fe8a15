#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

namespace Ovix::MoxaToolkit {

// The player object of one sound: destroys itself when its sound has ended (or when disabled),
// and shifts its pitch by semitones for rising sequences (coins in a row).
class SFXInstance : public eng::Behaviour {
 public:
  static const std::vector<int> majorScale;
  static const std::vector<int> majorScaleMirrored;
  static const std::vector<int> majorScaleLoop;
  static const std::vector<int> test;

  bool autoDestroyOnEnd = true;
  eng::ObjectRef<eng::AudioSource> audioSource;
  // A default player made by SFX::Play: when its sound ends it waits, inactive, for the next
  // play instead of being destroyed (run-time only, never copied).
  bool recyclable = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("autoDestroyOnEnd", autoDestroyOnEnd);
    v("audioSource", audioSource);
  }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // pitch = 1.06^n (a slightly wide semitone, as the sounds were tuned with).
  void RisingPitchShiftingSemiTone(int semitoneCount);
  // n = the sum of the first `count` steps of the scale, repeated as needed.
  void RisingPitchShiftingScale(const std::vector<int>& scale, int count);
  static int SemitonesOf(const std::vector<int>& scale, int count);
  // Deactivates and keeps this player for SFX::Play; false (nothing done) when the world keeps
  // enough already.
  bool Park();

 private:
  bool destroying_ = false;
  bool parking_ = false;
  void DestroySelf();
};

}  // namespace Ovix::MoxaToolkit

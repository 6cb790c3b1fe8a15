#include "toolkit/audio/sfx_instance.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

const std::vector<int> SFXInstance::majorScale{2, 2, 1, 2, 2, 2, 1};
const std::vector<int> SFXInstance::majorScaleMirrored{2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
// The octave is 12 semitones, so the seventh step falls by 11 to close the loop on the base note
// (a fall of 13 would sink two semitones every lap).
const std::vector<int> SFXInstance::majorScaleLoop{2, 2, 1, 2, 2, 2, -11};
const std::vector<int> SFXInstance::test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

void SFXInstance::Awake() {
  // The source is required: add one when the object has none.
  if (!audioSource) {
    auto* src = GetComponent<eng::AudioSource>();
    if (!src) src = gameObject().AddComponent<eng::AudioSource>();
    audioSource.Reset(src);
  }
}

void SFXInstance::DestroySelf() {
  if (destroying_) return;
  destroying_ = true;
  if (eng::World* w = world()) w->Destroy(&gameObject());
}

void SFXInstance::Update() {
  if (autoDestroyOnEnd && (!audioSource || !audioSource->isPlaying())) {
    if (recyclable && audioSource && Park()) return;
    DestroySelf();
  }
}

void SFXInstance::OnDisable() {
  if (autoDestroyOnEnd && !parking_) DestroySelf();
}

int SFXInstance::SemitonesOf(const std::vector<int>& scale, int count) {
  if (count <= 0 || scale.empty()) return 0;
  int n = 0;
  for (int i = 0; i < count; ++i) n += scale[static_cast<size_t>(i) % scale.size()];
  return n;
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
  if (audioSource) audioSource->set_pitch(static_cast<float>(std::pow(1.06, semitoneCount)));
}

void SFXInstance::RisingPitchShiftingScale(const std::vector<int>& scale, int count) {
  RisingPitchShiftingSemiTone(SemitonesOf(scale, count));
}

}  // namespace Ovix::MoxaToolkit

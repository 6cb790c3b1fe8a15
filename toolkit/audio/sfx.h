#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/audio/sfx_instance.h"

namespace Ovix::MoxaToolkit {

// A sound effect as other components store it: a clip, its output group, and optionally a
// player template to copy instead of the default player.
struct SFX {
  eng::ObjectRef<SFXInstance> customPrefab;
  eng::ObjectRef<eng::AudioClip> clip;
  eng::ObjectRef<eng::AudioMixerGroup> group;

  template <class V>
  void Reflect(V& v) {
    v("customPrefab", customPrefab);
    v("clip", clip);
    v("group", group);
  }

  // A player object under parent (the scene root when null), playing; null when there is
  // nothing to play. Default players are reused once their sound has ended; a custom
  // template is copied per play.
  SFXInstance* Play(eng::Transform* parent) const;
};

}  // namespace Ovix::MoxaToolkit

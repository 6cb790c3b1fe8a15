#pragma once
// The audio module in one include.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

namespace eng {

// Makes AudioSource and AudioListener loadable from JSON.
void RegisterAudioComponents();

}  // namespace eng

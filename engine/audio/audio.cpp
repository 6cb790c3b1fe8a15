/*
 * Hands the audio module's two component types to the shared component registry.
 */
#include "engine/audio/audio.h"

#include "engine/core/component_type.h"

namespace eng {

void RegisterAudioComponents() {
  ComponentRegistry::Register<AudioSource>();
  ComponentRegistry::Register<AudioListener>();
}

}  // namespace eng

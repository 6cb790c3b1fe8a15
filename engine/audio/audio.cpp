/*
 * Registers the audio source and listener component types with the engine's component
 * registration.
 */
#include "engine/audio/audio.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"

namespace eng {

void RegisterAudioComponents() {
  RegisterComponent<AudioSource>();
  RegisterComponent<AudioListener>();
}

}  // namespace eng

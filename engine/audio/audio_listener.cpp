#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace eng {

float AudioListener::volume() { return AudioSystem::Of(World::Get()).listenerVolume(); }

void AudioListener::set_volume(float v) { AudioSystem::Of(World::Get()).set_listenerVolume(v); }

bool AudioListener::pause() { return AudioSystem::Of(World::Get()).listenerPaused(); }

void AudioListener::set_pause(bool p) { AudioSystem::Of(World::Get()).set_listenerPaused(p); }

// The system checks enabled and active state itself every frame; it only needs to know us.
void AudioListener::OnEnable() {
  if (World* w = world()) AudioSystem::Of(*w).AddListener(*this);
}

}  // namespace eng

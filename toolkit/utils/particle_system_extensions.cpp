/*
 * Compares the wanted state with isPlaying() and acts only when the two differ.
 */
#include "toolkit/utils/particle_system_extensions.h"

#include "engine/render/particle_system.h"

namespace Ovix::MoxaToolkit {

void ParticleSystemExtensions::SetPlaying(eng::ParticleSystem& ps, bool playing) {
  if (ps.isPlaying() && !playing)
    ps.Stop();
  else if (!ps.isPlaying() && playing)
    ps.Play();
}

}  // namespace Ovix::MoxaToolkit

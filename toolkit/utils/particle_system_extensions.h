#pragma once

namespace eng {
class ParticleSystem;
}

namespace Ovix::MoxaToolkit {

struct ParticleSystemExtensions {
  // Stops a playing system when `playing` is false, starts a stopped one when true; otherwise
  // leaves it alone (a running system is not restarted).
  static void SetPlaying(eng::ParticleSystem& ps, bool playing);
};

}  // namespace Ovix::MoxaToolkit

#pragma once
#include <cstdlib>
#include <functional>
#include <string>

namespace eng {

// Whether the machine can have a sound output at all, found without opening anything. Without
// one, SDL's drivers each fail their own slow way (ALSA prints its configuration errors and
// joins a hot-plug thread that sleeps 100 ms first), so start-up asks here before SDL.
struct SoundOutputProbe {
  std::string devSnd = "/dev/snd";  // ALSA's device nodes
  std::function<const char*(const char*)> env = [](const char* name) { return std::getenv(name); };
  std::string systemPulseSocket = "/run/pulse/native";
  std::string etcAsoundConf = "/etc/asound.conf";

  // True when a playback device node, a sound server's socket or an ALSA configuration that
  // may route elsewhere exists. False only when nothing can play: then `why` says so.
  bool MayHaveOutput(std::string& why) const;
};

}  // namespace eng

/*
 * Judges from files and environment variables alone whether sound could be played. The checks run
 * from device nodes through server variables and sockets to ALSA configuration files, and the
 * first hint ends the search; only when all fail is `why` written.
 */
#include "engine/audio/sound_output_probe.h"

#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {
// The error_code overload turns a failed lookup, such as denied access, into false instead of an
// exception.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// pcmC<card>D<device>p: an ALSA playback device.
bool HasPlaybackNode(const std::string& dir) {
  std::error_code ec;
  // A missing or unreadable directory sets ec, which ends the loop and yields false.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}
}  // namespace

bool SoundOutputProbe::MayHaveOutput(std::string& why) const {
  if (HasPlaybackNode(devSnd)) return true;
  // Sound servers (PipeWire, PulseAudio, JACK) may play elsewhere, over a socket.
  for (const char* var : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "JACK_DEFAULT_SERVER", "ALSA_CONFIG_PATH"})
    if (const char* v = env(var); v && *v) return true;
  if (const char* run = env("XDG_RUNTIME_DIR"); run && *run) {
    for (const char* sock : {"pulse/native", "pipewire-0"})
      if (Exists(fs::path(run) / sock)) return true;
  }
  if (Exists(systemPulseSocket) || Exists(etcAsoundConf)) return true;
  if (const char* home = env("HOME"); home && *home && Exists(fs::path(home) / ".asoundrc")) return true;
  why = "no sound card or sound server found";
  return false;
}

}  // namespace eng

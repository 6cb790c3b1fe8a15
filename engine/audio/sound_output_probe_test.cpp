/*
 * Runs the probe against a temporary directory that stands in for the system, one table row at a
 * time. A row lists the files to create and the variables to set; the probe's paths and its
 * environment lookup are all redirected, so the sound setup of the machine running the test cannot
 * affect the result.
 */
#include "engine/audio/sound_output_probe.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(SoundOutputProbe, FindsCardsServersAndConfigsAndOnlyThen) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // under the fake root
    std::map<std::string, std::string> env;
    bool output;
  } cases[] = {
      {"nothing at all", {}, {}, false},
      {"a capture-only card", {"snd/pcmC0D0c", "snd/controlC0"}, {}, false},
      {"a playback device", {"snd/pcmC1D3p"}, {}, true},
      {"a PulseAudio socket", {"run/pulse/native"}, {{"XDG_RUNTIME_DIR", "run"}}, true},
      {"a PipeWire socket", {"run/pipewire-0"}, {{"XDG_RUNTIME_DIR", "run"}}, true},
      {"an empty runtime dir", {"run/other"}, {{"XDG_RUNTIME_DIR", "run"}}, false},
      {"a remote server", {}, {{"PULSE_SERVER", "tcp:host"}}, true},
      {"a system-wide PulseAudio", {"system-pulse"}, {}, true},
      {"a user ALSA config", {"home/.asoundrc"}, {{"HOME", "home"}}, true},
      {"a system ALSA config", {"asound.conf"}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    // Created for each row, so rows without device files test an empty listing and not a missing
    // directory.
    fs::create_directories(root.path() / "snd");
    for (const std::string& f : c.files) {
      fs::create_directories((root.path() / f).parent_path());
      std::ofstream(root.path() / f) << "";
    }
    std::map<std::string, std::string> env;
    // Values are paths below the temporary root and get its prefix, except the server address,
    // which is passed unchanged.
    for (const auto& [k, v] : c.env) env[k] = k == "PULSE_SERVER" ? v : (root.path() / v).string();
    SoundOutputProbe probe;
    probe.devSnd = (root.path() / "snd").string();
    probe.systemPulseSocket = (root.path() / "system-pulse").string();
    probe.etcAsoundConf = (root.path() / "asound.conf").string();
    probe.env = [&env](const char* name) -> const char* {
      auto it = env.find(name);
      // The pointer refers to a string inside env, which outlives the probe's call and is not
      // modified during it.
      return it == env.end() ? nullptr : it->second.c_str();
    };
    std::string why;
    EXPECT_EQ(probe.MayHaveOutput(why), c.output);
    EXPECT_EQ(why.empty(), c.output) << why;
  }
}

}  // namespace
}  // namespace eng

#pragma once
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace Ovix::MoxaToolkit {

// Synthesises every sound patch found in <content>/<folder>/*.json and registers each clip with
// the resources as "audio/<name>", where templates refer to it. Returns the names made; a bad
// patch is reported and skipped.
std::vector<std::string> LoadSoundBank(const std::string& folder = "sounds");

// Makes the world's mixer and its groups reachable from content: "audio/mixer",
// "audio/groups/Master", "audio/groups/SFX", "audio/groups/Music".
void RegisterMixerAssets(eng::World& world);

}  // namespace Ovix::MoxaToolkit

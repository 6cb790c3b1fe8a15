/*
 * Fills the engine's resources with audio by name: clips rendered from the patch files of a
 * folder, and the world's mixer with its groups.
 */
#include "toolkit/audio/sound_bank.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/serial/resources.h"
#include "toolkit/audio/sound_patch.h"

namespace Ovix::MoxaToolkit {

std::vector<std::string> LoadSoundBank(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  fs::path dir = fs::path(eng::Application::contentPath()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    eng::Debug::LogWarning("No sound folder at " + dir.string());
    return names;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // same order on every machine
  for (const fs::path& f : files) {
    std::string name = f.stem().string();
    // The resource path has no extension: coin.json in the default folder loads as "sounds/coin"
    // and its clip is added as "audio/coin".
    auto* patch = eng::Resources::Load<SoundPatch>(folder + "/" + name);
    if (!patch) continue;
    auto clip = patch->Render(name);
    if (!clip) continue;
    eng::Resources::Add("audio/" + name, std::move(clip));
    names.push_back(name);
  }
  return names;
}

void RegisterMixerAssets(eng::World& world) {
  eng::AudioMixer& mixer = eng::AudioSystem::Of(world).mixer();
  eng::Resources::Alias("audio/mixer", &mixer);
  // Aliases take plain pointers to groups that the mixer holds, unlike the clips above, whose
  // ownership moves into the resources.
  for (const auto& g : mixer.groups()) eng::Resources::Alias("audio/groups/" + g->name(), g.get());
}

}  // namespace Ovix::MoxaToolkit

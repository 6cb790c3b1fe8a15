#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng {
class World;
}

namespace Ovix::MoxaToolkit {

// Synthesises every sound patch found in <content>/<folder>/*.json and registers each clip with
// the resources as "audio/<name>", where templates refer to it. Returns the names made; a bad
// patch is reported and skipped.
std::vector<std::string> LoadSoundBank(const std::string& folder = "sounds");

// The same in two halves, so the synthesis runs on worker threads while the caller loads other
// content: Start reads the patches and starts the rendering; Finish waits for it and registers
// the clips (main thread). A loader that is never finished finishes when it is destroyed.
class SoundBankLoader {
 public:
  SoundBankLoader();
  ~SoundBankLoader();
  SoundBankLoader(const SoundBankLoader&) = delete;
  SoundBankLoader& operator=(const SoundBankLoader&) = delete;

  void Start(const std::string& folder = "sounds");
  std::vector<std::string> Finish();

 private:
  struct Job;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<std::thread> workers_;
};

// Makes the world's mixer and its groups reachable from content: "audio/mixer",
// "audio/groups/Master", "audio/groups/SFX", "audio/groups/Music".
void RegisterMixerAssets(eng::World& world);

}  // namespace Ovix::MoxaToolkit

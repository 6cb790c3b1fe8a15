/*
 * Turns a folder of JSON patches into registered clips in two phases. Start loads the patches on
 * the calling thread and shares them out as jobs; Finish joins the workers, then builds and
 * registers the clips on its own thread. Each worker writes only to its own jobs, so the joins are
 * the only synchronisation.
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

struct SoundBankLoader::Job {
  std::string name;
  const SoundPatch* patch = nullptr;
  std::vector<float> samples;
  std::string error;
  bool ok = false;
};

SoundBankLoader::SoundBankLoader() = default;

SoundBankLoader::~SoundBankLoader() {
  // Destroying a joinable std::thread ends the program, and the workers still write into jobs_.
  // Nothing is registered here; after Finish the list is empty.
  for (std::thread& t : workers_) t.join();
}

void SoundBankLoader::Start(const std::string& folder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(eng::Application::contentPath()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    eng::Debug::LogWarning("No sound folder at " + dir.string());
    return;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // same order on every machine
  for (const fs::path& f : files) {
    auto job = std::make_unique<Job>();
    job->name = f.stem().string();
    job->patch = eng::Resources::Load<SoundPatch>(folder + "/" + job->name);  // assets load on this thread
    // A patch that did not load gets no job, so its name is missing from Finish's result.
    if (job->patch) jobs_.push_back(std::move(job));
  }
  // Longest first, spread over the cores: the bank takes about as long as its longest sound.
  std::vector<Job*> order;
  for (auto& j : jobs_) order.push_back(j.get());
  std::stable_sort(order.begin(), order.end(), [](Job* a, Job* b) { return a->patch->seconds > b->patch->seconds; });
  // hardware_concurrency may return 0, hence the floor of one; with no jobs n is 0 and no thread
  // starts.
  const size_t n = std::min<size_t>(order.size(), std::max(1u, std::thread::hardware_concurrency()));
  // order is copied into each worker because the local vector dies when Start returns; the Job
  // pointers stay valid since jobs_ owns the jobs.
  for (size_t w = 0; w < n; ++w)
    workers_.emplace_back([order, w, n] {
      // Strides deal out the long sounds evenly: with 4 workers and 10 jobs, worker 1 renders 1, 5
      // and 9.
      for (size_t i = w; i < order.size(); i += n)
        order[i]->ok = order[i]->patch->RenderSamples(order[i]->samples, order[i]->error);
    });
}

std::vector<std::string> SoundBankLoader::Finish() {
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  std::vector<std::string> names;
  // jobs_ kept its file order, as only order was sorted by length, so names come out sorted by
  // file.
  for (auto& j : jobs_) {
    std::unique_ptr<eng::AudioClip> clip;
    if (j->ok) {
      try {
        clip = std::make_unique<eng::AudioClip>(j->name, std::move(j->samples), 1, eng::AudioClip::kDefaultFrequency);
      } catch (const std::exception& e) {
        j->error = e.what();
      }
    }
    if (!clip) {
      eng::Debug::LogError("Sound \"" + j->name + "\": " + j->error);
      continue;
    }
    eng::Resources::Add("audio/" + j->name, std::move(clip));
    names.push_back(j->name);
  }
  jobs_.clear();
  return names;
}

std::vector<std::string> LoadSoundBank(const std::string& folder) {
  SoundBankLoader loader;
  loader.Start(folder);
  return loader.Finish();
}

void RegisterMixerAssets(eng::World& world) {
  eng::AudioMixer& mixer = eng::AudioSystem::Of(world).mixer();
  // Plain pointers are passed here, whereas finished clips are moved into the resources.
  eng::Resources::Alias("audio/mixer", &mixer);
  for (const auto& g : mixer.groups()) eng::Resources::Alias("audio/groups/" + g->name(), g.get());
}

}  // namespace Ovix::MoxaToolkit

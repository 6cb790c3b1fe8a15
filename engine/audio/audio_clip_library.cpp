/*
 * Keeps clips in a flat list searched linearly by name, and can fill it from a fixed table of
 * synthesised sounds. Add replaces an entry of the same name, so filling the library again swaps
 * clips instead of piling up duplicates.
 */
#include "engine/audio/audio_clip_library.h"

#include <algorithm>

namespace eng {

const std::vector<StandardClip>& StandardClips() {
  static const std::vector<StandardClip> clips = {
      {"blip", SynthPreset::Blip, 0.08f},      {"whoosh", SynthPreset::Whoosh, 0.45f},
      {"thud", SynthPreset::Thud, 0.25f},      {"click", SynthPreset::Click, 0.03f},
      {"coin", SynthPreset::Coin, 0.35f},      {"boost", SynthPreset::Boost, 0.6f},
      {"perfect", SynthPreset::Perfect, 0.7f}, {"fail", SynthPreset::Fail, 0.8f},
      {"music", SynthPreset::Music, 8.0f},
  };
  return clips;
}

AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  // Taken before the move empties clip; the return value still needs it.
  AudioClip* raw = clip.get();
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c->name() == raw->name(); });
  // Overwriting the slot destroys the old clip but keeps its place in the list.
  if (it != clips_.end())
    *it = std::move(clip);
  else
    clips_.push_back(std::move(clip));
  return raw;
}

AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

bool AudioClipLibrary::Remove(std::string_view name) {
  return std::erase_if(clips_, [&](auto& c) { return c->name() == name; }) > 0;
}

void AudioClipLibrary::AddStandardClips(int frequency) {
  for (const StandardClip& s : StandardClips()) {
    auto clip = AudioClip::Synth(s.preset, s.seconds, frequency);
    // Add matches on the name, so the table's name must be set first.
    clip->set_name(s.name);
    Add(std::move(clip));
  }
}

}  // namespace eng

#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace eng {

// One of the sounds the game generates at start-up.
struct StandardClip {
  const char* name;
  SynthPreset preset;
  float seconds;
};
// blip, whoosh, thud, click, coin, boost, perfect, fail, and the looping music bed.
const std::vector<StandardClip>& StandardClips();

// The world's clips by name (a world Service). Sources hold weak references, so a clip replaced
// or removed here reads as null in them; what is already playing finishes.
class AudioClipLibrary {
 public:
  // Replaces a clip of the same name.
  AudioClip* Add(std::unique_ptr<AudioClip> clip);
  AudioClip* Find(std::string_view name) const;
  bool Remove(std::string_view name);
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

  // Synthesises every StandardClips() entry at the given rate.
  void AddStandardClips(int frequency = AudioClip::kDefaultFrequency);

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace eng

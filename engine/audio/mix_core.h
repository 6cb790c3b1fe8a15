#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// What a voice needs besides its clip; the main thread computes it from the source.
struct VoiceParams {
  float gain = 1;   // source volume × one-shot scale, 0..1
  float pitch = 1;  // playback speed, 0..3
  int group = 0;    // mixer group index
  bool loop = false;
  bool mute = false;
  bool paused = false;
};

// A message from the main thread to the mixing thread. Plain data: it crosses a lock-free queue.
struct AudioCommand {
  enum class Type : uint8_t { Start, Update, Seek, Stop, GroupGain, Listener };
  Type type = Type::Update;
  uint32_t voice = 0;
  const ClipData* clip = nullptr;  // Start: kept alive by the sender until the voice is freed
  VoiceParams params;              // Start, Update
  double frame = 0;                // Start, Seek: position in clip frames
  int group = 0;                   // GroupGain
  float gain = 1;                  // GroupGain, Listener
  bool paused = false;             // Listener
};

// The mixing core: voices read their clips with linear interpolation at pitch × clip rate /
// output rate, scaled by voice gain × group gain × listener gain, summed into interleaved
// stereo. Pure and single-threaded: the audio callback owns one, and tests drive one on plain
// buffers. It does not allocate after construction as long as freed() is emptied after each
// Render.
class MixCore {
 public:
  static constexpr int kMaxGroups = 16;

  MixCore(int outputRate, int maxVoices);

  void Start(uint32_t id, const ClipData* clip, const VoiceParams& p, double startFrame = 0);
  void Update(uint32_t id, const VoiceParams& p);
  void Seek(uint32_t id, double frame);
  // Fades out over the next Render call, then frees the voice.
  void Stop(uint32_t id);
  void SetGroupGain(int group, float gain);
  // gain 0 silences (no active listener); paused freezes every voice.
  void SetListener(float gain, bool paused);
  void Apply(const AudioCommand& c);

  // Overwrites out[0 .. 2 × frames) with the mix, clamped to [-1, 1]. Gain changes since the
  // last call ramp linearly across this one, so volume steps do not click.
  void Render(float* out, int frames);

  int outputRate() const { return outputRate_; }
  int activeVoices() const;
  // Clip position of a voice in frames, or -1 when the id is not playing.
  double VoicePosition(uint32_t id) const;
  // Ids the core is done with (ended, stopped, or refused for lack of a free voice) since the
  // last call; the caller may then release their clips.
  std::vector<uint32_t>& freed() { return freed_; }

 private:
  struct Voice {
    uint32_t id = 0;  // 0: free slot
    const ClipData* clip = nullptr;
    VoiceParams params;
    double pos = 0;
    float gain = 0;  // gain applied at the end of the last block (ramp start)
    bool stopping = false;
  };
  Voice* Find(uint32_t id);
  const Voice* Find(uint32_t id) const;
  float TargetGain(const Voice& v) const;
  void Free(Voice& v);
  void MixVoice(Voice& v, float* out, int frames);

  int outputRate_;
  std::vector<Voice> voices_;
  float groupGain_[kMaxGroups];
  float listenerGain_ = 1;
  bool listenerPaused_ = false;
  std::vector<uint32_t> freed_;
};

}  // namespace eng

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/mix_core.h"
#include "engine/core/object.h"
#include "engine/core/world_system.h"

namespace eng {

class AudioDevice;
class AudioListener;
class AudioOutput;
class AudioSource;
class World;

enum class AudioOutputMode {
  Device,   // an SDL output device; falls back to Silent with one warning when none opens
  Offline,  // no device: the owner pulls mixed frames with RenderOffline (tests, recording)
  Silent,   // no mixing at all
};

struct AudioConfig {
  AudioOutputMode output = AudioOutputMode::Device;
  std::string driver;      // SDL audio driver; empty: SDL's choice (SDL_AUDIODRIVER)
  int sampleRate = 48000;  // requested; a device may run at another rate
  int bufferFrames = 1024;
  int maxVoices = 64;  // sounds mixed at once; more play on for the game but silently
};

// The world's audio: the mixer, the output and the game side of every voice. AudioSources keep
// their own playing state and time, advanced here by the frame's real time, so game logic runs
// the same with or without a device; the mixing thread only renders what it is told.
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(AudioConfig config = {});
  ~AudioSystem() override;
  // Created on first use with the default configuration; add it earlier to choose another.
  static AudioSystem& Of(World& world);

  int Order() const override { return 800; }
  // Advances playing sources by the frame's unscaled time (audio ignores the time scale).
  void PollEvents(World& world) override;
  // Hands the frame's commands and mixer/listener changes to the mixing thread.
  void EndFrame(World& world) override;

  const AudioConfig& config() const { return config_; }
  AudioMixer& mixer() { return *mixer_; }
  bool isSilent() const { return output_ == nullptr; }
  int outputRate() const;          // 0 when silent
  std::string driverName() const;  // empty unless a device is open

  // Listener state behind AudioListener's statics.
  float listenerVolume() const { return listenerVolume_; }
  void set_listenerVolume(float v);
  bool listenerPaused() const { return listenerPaused_; }
  void set_listenerPaused(bool p) { listenerPaused_ = p; }
  // Enabled listeners on active objects; none means silence.
  int activeListeners() const;

  // Offline mode: posts what is pending and mixes frames of interleaved stereo into out.
  void RenderOffline(float* out, int frames);
  // Posts pending commands now instead of at the end of the frame.
  void Flush();

  // Voices handed to the mixer and not yet returned by it.
  int liveVoices() const { return static_cast<int>(live_.size()); }
  uint64_t framesMixed() const;
  float outputPeak() const;

  // For AudioSource: returns the voice id, 0 when the voice stays silent (no output, or too many).
  uint32_t StartVoice(const std::shared_ptr<const ClipData>& clip, const VoiceParams& p, double frame,
                      const std::string& clipName);
  void UpdateVoice(uint32_t id, const VoiceParams& p);
  void SeekVoice(uint32_t id, double frame);
  void StopVoice(uint32_t id);
  void Track(AudioSource& source);
  void AddListener(AudioListener& listener);

 private:
  void Queue(const AudioCommand& c);
  void DrainFreed();
  void PostState();

  AudioConfig config_;
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioOutput> offline_;
  AudioOutput* output_ = nullptr;
  std::vector<AudioCommand> backlog_;  // posted in order; a prefix may wait for queue room
  std::vector<AudioCommand> frame_;    // this frame's voice commands
  // Voices started and not yet freed by the mixer, with the clip each keeps alive. A short list
  // (at most maxVoices), reused: starting a sound allocates nothing.
  struct LiveVoice {
    uint32_t id;
    std::shared_ptr<const ClipData> clip;
  };
  std::vector<LiveVoice> live_;
  bool IsLive(uint32_t id) const;
  uint32_t nextVoice_ = 1;
  bool warnedVoices_ = false;
  std::vector<ObjectRef<AudioSource>> tracked_;
  std::vector<ObjectRef<AudioListener>> listeners_;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  uint64_t sentMixerVersion_ = 0;
  float sentListenerGain_ = -1;
  bool sentListenerPaused_ = false;
};

}  // namespace eng

/*
 * Connects the game's sources, listeners and mixer to the thread that mixes. Voice calls on the
 * main thread only append commands to a per-frame list; Flush puts changed mixer and listener
 * state ahead of them and posts everything to the output. Each started voice holds a share of its
 * clip in live_ until the mixer returns its id, because commands carry a bare pointer to the
 * samples. With no output, voices get id 0 and the sources still advance.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace eng {

AudioSystem::AudioSystem(AudioConfig config) : config_(std::move(config)), mixer_(AudioMixer::CreateDefault()) {
  // Clamped before an output is built from them; the buffer limit also keeps the size within the
  // 16-bit field the device request uses.
  config_.maxVoices = std::clamp(config_.maxVoices, 1, 1024);
  config_.sampleRate = std::clamp(config_.sampleRate, 8000, 192000);
  config_.bufferFrames = std::clamp(config_.bufferFrames, 64, 8192);
  switch (config_.output) {
    case AudioOutputMode::Device: {
      std::string error;
      device_ = AudioDevice::Open(config_.driver, config_.sampleRate, config_.bufferFrames, config_.maxVoices, error);
      if (device_)
        output_ = &device_->output();
      else
        Debug::LogWarning("Audio: no output device (" + error + "); running silent");
      break;
    }
    case AudioOutputMode::Offline:
      offline_ = std::make_unique<AudioOutput>(config_.sampleRate, config_.maxVoices);
      output_ = offline_.get();
      break;
    case AudioOutputMode::Silent:
      break;
  }
}

// The device closes first (waiting out a running callback); only then are the clips the
// mixing thread may still read released, with live_.
AudioSystem::~AudioSystem() { device_.reset(); }

AudioSystem& AudioSystem::Of(World& world) { return world.GetOrAddSystem<AudioSystem>(); }

int AudioSystem::outputRate() const { return output_ ? output_->outputRate() : 0; }

std::string AudioSystem::driverName() const { return device_ ? device_->driverName() : std::string(); }

uint64_t AudioSystem::framesMixed() const { return output_ ? output_->framesMixed() : 0; }

float AudioSystem::outputPeak() const { return output_ ? output_->peak() : 0.0f; }

void AudioSystem::set_listenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

int AudioSystem::activeListeners() const {
  int n = 0;
  for (auto& l : listeners_)
    if (l && l->isActiveAndEnabled()) ++n;
  return n;
}

void AudioSystem::AddListener(AudioListener& listener) {
  for (auto& l : listeners_)
    if (l.get() == &listener) return;
  // Destroyed listeners are swept out whenever a new one is added, so the list does not grow with
  // dead references.
  std::erase_if(listeners_, [](auto& l) { return !l; });
  listeners_.emplace_back(&listener);
}

void AudioSystem::Track(AudioSource& source) { tracked_.emplace_back(&source); }

void AudioSystem::PollEvents(World& world) {
  if (listenerPaused_) return;
  // Unscaled time, so slowing the game down does not make the sources' positions lag behind the
  // sound.
  const double dt = world.time().unscaledDeltaTime;
  size_t keep = 0;
  // Compacts the list in place: sources still playing move down to keep, while destroyed and
  // finished ones are left behind and cut off by the resize.
  for (size_t i = 0; i < tracked_.size(); ++i) {
    AudioSource* s = tracked_[i].get();
    if (!s) continue;
    if (s->Advance(dt))
      tracked_[keep++] = tracked_[i];
    else
      s->tracked_ = false;
  }
  tracked_.resize(keep);
}

void AudioSystem::EndFrame(World&) { Flush(); }

bool AudioSystem::IsLive(uint32_t id) const {
  return std::any_of(live_.begin(), live_.end(), [id](const LiveVoice& v) { return v.id == id; });
}

uint32_t AudioSystem::StartVoice(const std::shared_ptr<const ClipData>& clip, const VoiceParams& p, double frame,
                                 const std::string& clipName) {
  if (!output_ || !clip) return 0;
  // Stopped voices count until their id comes back, so stopping one does not make room at once.
  // This keeps the ids outstanding within what the return queue was sized for.
  if (static_cast<int>(live_.size()) >= config_.maxVoices) {
    if (!warnedVoices_)
      Debug::LogWarning("Audio: more than " + std::to_string(config_.maxVoices) + " sounds at once; \"" + clipName +
                        "\" and further ones play silent until voices end");
    warnedVoices_ = true;
    return 0;
  }
  uint32_t id = nextVoice_++;
  // 0 means "no voice", so the counter skips it when it wraps.
  if (nextVoice_ == 0) nextVoice_ = 1;
  if (live_.capacity() < static_cast<size_t>(config_.maxVoices))
    live_.reserve(static_cast<size_t>(std::max(config_.maxVoices, 1)));
  // Must stay until the mixer is done with the voice; this share is what keeps c.clip valid even
  // if the source and the clip are gone.
  live_.push_back(LiveVoice{id, clip});
  AudioCommand c;
  c.type = AudioCommand::Type::Start;
  c.voice = id;
  c.clip = clip.get();
  c.params = p;
  c.frame = frame;
  Queue(c);
  return id;
}

void AudioSystem::UpdateVoice(uint32_t id, const VoiceParams& p) {
  // The mixer may have ended the voice by itself and returned its id while the source still holds
  // it; such commands are dropped.
  if (id == 0 || !IsLive(id)) return;
  AudioCommand c;
  c.type = AudioCommand::Type::Update;
  c.voice = id;
  c.params = p;
  Queue(c);
}

void AudioSystem::SeekVoice(uint32_t id, double frame) {
  if (id == 0 || !IsLive(id)) return;
  AudioCommand c;
  c.type = AudioCommand::Type::Seek;
  c.voice = id;
  c.frame = frame;
  Queue(c);
}

// Only asks for the stop. The live_ entry stays, since the mixing thread may read the samples
// until it has applied the command.
void AudioSystem::StopVoice(uint32_t id) {
  if (id == 0 || !IsLive(id)) return;
  AudioCommand c;
  c.type = AudioCommand::Type::Stop;
  c.voice = id;
  Queue(c);
}

void AudioSystem::Queue(const AudioCommand& c) { frame_.push_back(c); }

void AudioSystem::DrainFreed() {
  if (!output_) return;
  uint32_t id;
  while (output_->PopFreed(id)) {
    // Order in live_ has no meaning, so the last entry fills the gap instead of shifting the rest.
    auto it = std::find_if(live_.begin(), live_.end(), [id](const LiveVoice& v) { return v.id == id; });
    if (it == live_.end()) continue;
    *it = std::move(live_.back());
    live_.pop_back();
  }
  // The warning is armed again only once every voice has ended, not each time the count dips below
  // the limit.
  if (warnedVoices_ && live_.empty()) warnedVoices_ = false;
}

void AudioSystem::PostState() {
  // Mixer and listener state as of now apply before the frame's voice commands, so a sound
  // started in the same frame as a mute is never heard.
  if (mixer_->version() != sentMixerVersion_) {
    sentMixerVersion_ = mixer_->version();
    // All groups are sent, because a change to one also alters the effective gain of those beneath
    // it.
    for (auto& g : mixer_->groups()) {
      AudioCommand c;
      c.type = AudioCommand::Type::GroupGain;
      c.group = g->index();
      c.gain = mixer_->EffectiveGain(g->index());
      backlog_.push_back(c);
    }
  }
  // Counted anew on each flush, so disabling the last listener silences the output without any
  // call from it.
  const float gain = activeListeners() > 0 ? listenerVolume_ : 0.0f;
  if (gain != sentListenerGain_ || listenerPaused_ != sentListenerPaused_) {
    sentListenerGain_ = gain;
    sentListenerPaused_ = listenerPaused_;
    AudioCommand c;
    c.type = AudioCommand::Type::Listener;
    c.gain = gain;
    c.paused = listenerPaused_;
    backlog_.push_back(c);
  }
}

void AudioSystem::Flush() {
  if (!output_) {
    frame_.clear();
    return;
  }
  DrainFreed();
  PostState();
  backlog_.insert(backlog_.end(), frame_.begin(), frame_.end());
  frame_.clear();
  if (backlog_.empty()) return;
  // The queue may take only a prefix. If 100 commands wait and 60 fit, the other 40 stay at the
  // front and go out before newer ones, so a voice's Start still precedes its Stop.
  size_t sent = output_->Post(backlog_.data(), backlog_.size());
  backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSystem::RenderOffline(float* out, int frames) {
  if (!offline_) {
    Debug::LogError("AudioSystem::RenderOffline needs AudioOutputMode::Offline");
    return;
  }
  Flush();
  offline_->Mix(out, frames);
  // Collects voices that ended in this block now, so their slots are free before the next frame.
  DrainFreed();
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class AudioMixer;

// Attenuation in decibels → linear gain, 10^(dB/20). At or below kSilentDb the result is exactly
// 0, so "−80 dB" and the "−100 dB" the game writes for "off" both silence; at most +20 dB.
inline constexpr float kSilentDb = -80.0f;
inline constexpr float kMaxDb = 20.0f;
float DbToGain(float dB);
float GainToDb(float gain);

// A node of the mixer's tree; sources send to one, and it sends to its parent.
class AudioMixerGroup : public Object {
 public:
  AudioMixer& audioMixer() const { return *mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  int index() const { return index_; }
  float volumeDb() const { return volumeDb_; }
  // "Master/SFX"
  std::string path() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, int index, std::string name);
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  int index_;
  float volumeDb_ = 0;
};

// Groups (Master at the root) with volume parameters exposed by name. Main-thread state; the
// audio system reads the gains and hands them to the mixing thread when version() changes.
class AudioMixer : public Object {
 public:
  static constexpr int kMaxGroups = 16;

  explicit AudioMixer(std::string name = "Mixer");
  // Master with SFX and Music under it, exposed as "MasterVolume", "SFXVolume", "MusicVolume".
  static std::unique_ptr<AudioMixer> CreateDefault();

  AudioMixerGroup& master() { return *groups_.front(); }
  // Returns null (and logs) past kMaxGroups or when parent belongs to another mixer.
  AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent);
  // By name ("SFX") or by path ("Master/SFX").
  AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
  // Groups whose path contains subPath, in creation order.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Makes paramName drive group's volume (starting at 0 dB).
  void ExposeVolume(const std::string& paramName, AudioMixerGroup& group);
  // false (and a warning naming it) for an unknown parameter or a value that is not a number.
  bool SetFloat(std::string_view paramName, float dB);
  bool GetFloat(std::string_view paramName, float& dB) const;
  // Back to 0 dB.
  bool ClearFloat(std::string_view paramName);
  std::vector<std::string> exposedParameters() const;

  // Linear gain of a group including every ancestor's.
  float EffectiveGain(int groupIndex) const;
  uint64_t version() const { return version_; }

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
  };
  const Exposed* Find(std::string_view name) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
  uint64_t version_ = 1;
};

}  // namespace eng

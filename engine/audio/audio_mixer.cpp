/*
 * Holds a tree of volume groups and turns their decibel settings into linear gains. Parameters are
 * names bound to groups: SetFloat looks the name up and stores the level in its group, and
 * EffectiveGain later multiplies the gains from that group up to the root. Changes to groups,
 * bindings or levels raise version_, which tells a reader holding copied gains to fetch them
 * again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace eng {

float DbToGain(float dB) {
  if (!(dB > kSilentDb)) return 0.0f;  // also NaN
  // The cap comes before the power: 35 dB counts as 20 and gives 10^1 = 10, while -20 dB gives
  // 10^-1 = 0.1.
  return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float GainToDb(float gain) {
  // The negated test sends NaN here too, and keeps zero and negative gains away from log10.
  if (!(gain > 0)) return kSilentDb;
  return std::clamp(20.0f * std::log10(gain), kSilentDb, kMaxDb);
}

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, int index, std::string name)
    : mixer_(mixer), parent_(parent), index_(index) {
  set_name(std::move(name));
}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name() : name(); }

AudioMixer::AudioMixer(std::string name) {
  set_name(std::move(name));
  // Master must be the first entry, since master() returns the front. The group constructor is
  // private, so make_unique cannot call it.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, nullptr, 0, "Master")));
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault() {
  auto m = std::make_unique<AudioMixer>();
  AudioMixerGroup* sfx = m->AddGroup("SFX", &m->master());
  AudioMixerGroup* music = m->AddGroup("Music", &m->master());
  m->ExposeVolume("MasterVolume", m->master());
  m->ExposeVolume("SFXVolume", *sfx);
  m->ExposeVolume("MusicVolume", *music);
  return m;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
  if (!parent || &parent->audioMixer() != this) {
    Debug::LogError("AudioMixer \"" + this->name() + "\": group \"" + name + "\" needs a parent group of this mixer");
    return nullptr;
  }
  if (static_cast<int>(groups_.size()) >= kMaxGroups) {
    Debug::LogError("AudioMixer \"" + this->name() + "\": cannot add group \"" + name + "\", at most " +
                    std::to_string(kMaxGroups) + " groups");
    return nullptr;
  }
  // The index is the group's position in groups_, which EffectiveGain relies on to find it again.
  int index = static_cast<int>(groups_.size());
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, parent, index, name)));
  ++version_;
  return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
  // Names need not be unique; the earliest created match wins, so a path is the more precise key.
  for (auto& g : groups_)
    if (g->name() == nameOrPath || g->path() == nameOrPath) return g.get();
  return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (auto& g : groups_)
    if (g->path().find(subPath) != std::string::npos) out.push_back(g.get());
  return out;
}

void AudioMixer::ExposeVolume(const std::string& paramName, AudioMixerGroup& group) {
  for (auto& e : exposed_)
    if (e.name == paramName) {
      // Rebinding keeps one entry per name. The previously bound group keeps its level.
      e.group = &group;
      ++version_;
      return;
    }
  exposed_.push_back({paramName, &group});
  ++version_;
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view name) const {
  for (auto& e : exposed_)
    if (e.name == name) return &e;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view paramName, float dB) {
  const Exposed* e = Find(paramName);
  if (!e) {
    Debug::LogWarning("AudioMixer \"" + name() + "\": no exposed parameter \"" + std::string(paramName) + "\"");
    return false;
  }
  if (std::isnan(dB)) {
    Debug::LogWarning("AudioMixer \"" + name() + "\": parameter \"" + std::string(paramName) +
                      "\" set to NaN; ignored");
    return false;
  }
  // The level is stored unclamped, so -100 reads back as -100; limits apply only when DbToGain
  // converts it.
  if (e->group->volumeDb_ != dB) {
    e->group->volumeDb_ = dB;
    ++version_;
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view paramName, float& dB) const {
  const Exposed* e = Find(paramName);
  if (!e) return false;
  dB = e->group->volumeDb_;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view paramName) {
  // Checked here so that an unknown name fails without SetFloat's warning.
  if (!Find(paramName)) return false;
  return SetFloat(paramName, 0.0f);
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> out;
  for (auto& e : exposed_) out.push_back(e.name);
  return out;
}

float AudioMixer::EffectiveGain(int groupIndex) const {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(groups_.size())) return 0.0f;
  float g = 1.0f;
  // With SFX and Master both at -20 dB the product is 0.1 * 0.1 = 0.01. One silent ancestor makes
  // it 0, and the +20 dB cap applies to each group, not to the total.
  for (const AudioMixerGroup* p = groups_[static_cast<size_t>(groupIndex)].get(); p; p = p->parent())
    g *= DbToGain(p->volumeDb());
  return g;
}

}  // namespace eng

#include "toolkit/audio/sfx.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

namespace {
// Default players whose sound has ended wait here, inactive, for the next play: a coin run or a
// landing then plays without building objects (a frame allocates nothing). Per world.
struct ParkedPlayers {
  static constexpr size_t kMax = 64;
  std::vector<eng::ObjectRef<SFXInstance>> players;
};

SFXInstance* TakeParked(eng::Transform* parent) {
  eng::World* world = eng::World::Current();
  if (!world) return nullptr;
  auto& parked = world->Service<ParkedPlayers>().players;
  std::erase_if(parked, [](const eng::ObjectRef<SFXInstance>& p) { return !p || !p->audioSource; });  // gone
  // Only one parked under the same parent: moving players between parents would change their
  // subtrees' structure (and make animators there bind again). Each parent soon has its own.
  for (size_t i = parked.size(); i-- > 0;) {
    SFXInstance* inst = parked[i].get();
    if (inst->transform().parent() != parent) continue;
    parked.erase(parked.begin() + static_cast<std::ptrdiff_t>(i));
    return inst;
  }
  return nullptr;
}
}  // namespace

bool SFXInstance::Park() {
  eng::World* w = world();
  if (!w) return false;
  auto& parked = w->Service<ParkedPlayers>().players;
  if (parked.size() >= ParkedPlayers::kMax) return false;
  if (parked.capacity() < ParkedPlayers::kMax) parked.reserve(ParkedPlayers::kMax);
  parking_ = true;
  gameObject().SetActive(false);
  parking_ = false;
  parked.emplace_back(this);
  return true;
}

SFXInstance* SFX::Play(eng::Transform* parent) const {
  if (!customPrefab && !clip) return nullptr;
  SFXInstance* inst = nullptr;
  if (customPrefab) {
    eng::GameObject* copy = eng::Instantiate(customPrefab->gameObject(), parent);
    inst = copy ? copy->GetComponent<SFXInstance>() : nullptr;
    if (!inst) return nullptr;
  } else if ((inst = TakeParked(parent))) {
    // A parked default player: back to a fresh player's settings before it starts again.
    eng::AudioSource* src = inst->audioSource.get();
    src->set_pitch(1.0f);
    src->set_volume(1.0f);
    src->set_loop(false);
    src->set_mute(false);
    src->set_time(0.0f);
    if (clip) src->set_clip(clip.get());
    src->set_outputAudioMixerGroup(group.get());
    inst->gameObject().SetActive(true);
  } else {
    // Built inactive so the source is set up before anything plays or checks it.
    auto* go = eng::GameObject::Create("SFX", parent);
    go->SetActive(false);
    auto* src = go->AddComponent<eng::AudioSource>();
    src->set_playOnAwake(true);
    inst = go->AddComponent<SFXInstance>();
    inst->autoDestroyOnEnd = true;
    inst->recyclable = true;
    inst->audioSource.Reset(src);
    go->SetActive(true);
  }
  eng::GameObject& go = inst->gameObject();
  go.transform().set_localPosition(eng::Vector3(0));
  eng::AudioSource* src = inst->audioSource.get();
  if (src) {
    if (clip) src->set_clip(clip.get());
    if (group) src->set_outputAudioMixerGroup(group.get());
  }
  // Named after its clip; renamed only when the clip differs (a reused player keeps its name).
  const std::string_view clipName = (src && src->clip()) ? std::string_view(src->clip()->name()) : "noclip";
  const std::string& name = go.name();
  if (name.size() != 4 + clipName.size() || name.compare(0, 4, "SFX_") != 0 ||
      name.compare(4, std::string::npos, clipName) != 0)
    go.set_name("SFX_" + std::string(clipName));
  if (src) src->Play();
  return inst;
}

}  // namespace Ovix::MoxaToolkit

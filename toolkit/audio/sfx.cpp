/*
 * Turns a stored sound effect into a playing object, by copying the template or building a plain
 * player, and then runs the same set-up on either one.
 */
#include "toolkit/audio/sfx.h"

#include "engine/core/instantiate.h"

namespace Ovix::MoxaToolkit {

SFXInstance* SFX::Play(eng::Transform* parent) const {
  if (!customPrefab && !clip) return nullptr;
  SFXInstance* inst = nullptr;
  if (customPrefab) {
    eng::GameObject* copy = eng::Instantiate(customPrefab->gameObject(), parent);
    inst = copy ? copy->GetComponent<SFXInstance>() : nullptr;
    if (!inst) return nullptr;
  } else {
    // Built inactive so the source is set up before anything plays or checks it.
    auto* go = eng::GameObject::Create("SFX", parent);
    go->SetActive(false);
    auto* src = go->AddComponent<eng::AudioSource>();
    src->set_playOnAwake(true);
    inst = go->AddComponent<SFXInstance>();
    inst->autoDestroyOnEnd = true;
    // Awake looks for a source only while this reference is empty, so filling it here ties the
    // instance to the source just made.
    inst->audioSource.Reset(src);
    go->SetActive(true);
  }
  eng::GameObject& go = inst->gameObject();
  go.transform().set_localPosition(eng::Vector3(0));
  eng::AudioSource* src = inst->audioSource.get();
  if (src) {
    // Only references that are set override the source, so a template played without a clip or
    // group keeps its own.
    if (clip) src->set_clip(clip.get());
    if (group) src->set_outputAudioMixerGroup(group.get());
  }
  go.set_name("SFX_" + ((src && src->clip()) ? src->clip()->name() : std::string("noclip")));
  if (src) src->Play();
  return inst;
}

}  // namespace Ovix::MoxaToolkit

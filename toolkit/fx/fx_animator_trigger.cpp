/*
 * Lets effects fire triggers on animators they hold no reference to, by matching ids. Instances
 * enter a list owned by the current world when enabled and leave it when disabled, so TriggerAll
 * reaches only enabled ones.
 */
#include "toolkit/fx/fx_animator_trigger.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

namespace {
struct TriggerRegistry {
  std::vector<eng::ObjectRef<FXAnimatorTrigger>> list;
};
TriggerRegistry& Registry() { return eng::World::Get().Service<TriggerRegistry>(); }
}  // namespace

const std::vector<eng::ObjectRef<FXAnimatorTrigger>>& FXAnimatorTrigger::CamAnimList() { return Registry().list; }

void FXAnimatorTrigger::OnEnable() { Registry().list.emplace_back(this); }

void FXAnimatorTrigger::OnDisable() {
  auto& list = Registry().list;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
             list.end());
}

// Entries are handled in order, and ids need not be unique: two instances with id "Rider" both get
// the trigger. An id nobody carries is silently ignored.
void FXAnimatorTrigger::TriggerAll(const std::vector<TriggerData>& triggerDataList) {
  const auto& list = Registry().list;
  for (const TriggerData& d : triggerDataList)
    for (size_t i = 0; i < list.size(); ++i)  // by index: an animator event may change the list
      if (FXAnimatorTrigger* t = list[i].get(); t && t->id == d.targetId) t->Trigger(d.trigger);
}

void FXAnimatorTrigger::Trigger(const std::string& trigger) {
  // An instance without an animator stays registered but does nothing.
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace Ovix::MoxaToolkit

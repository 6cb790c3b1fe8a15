#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

namespace Ovix::MoxaToolkit {

// An animator that effects can reach by id: an effect names the id and the trigger to fire.
class FXAnimatorTrigger : public eng::Behaviour {
 public:
  struct TriggerData {
    std::string targetId;
    std::string trigger;

    template <class V>
    void Reflect(V& v) {
      v("targetId", targetId);
      v("trigger", trigger);
    }
  };

  std::string id;
  eng::ObjectRef<eng::Animator> animator;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("id", id);
    v("animator", animator);
  }

  static const std::vector<eng::ObjectRef<FXAnimatorTrigger>>& CamAnimList();
  // Fires each entry's trigger on every enabled instance whose id is the entry's targetId.
  static void TriggerAll(const std::vector<TriggerData>& triggerDataList);
  void Trigger(const std::string& trigger);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Ovix::MoxaToolkit

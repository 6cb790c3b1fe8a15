/*
 * Sets the animator triggers for damageable events.
 */
#include "toolkit/damageable/damageable_anim.h"

namespace Ovix::Damageable {

void DamageableAnim::Awake() {
  DamageableListener::Awake();
  // Validity is worked out once here; Fire then skips a trigger the animator lacks.
  if (eng::Animator* a = anim.get())
    for (auto* p : {&hitTrigger, &dieTrigger, &healTrigger}) p->UpdateValidityForAnimator(*a);
}

void DamageableAnim::Fire(MoxaToolkit::AnimatorCachedParameter& p) {
  if (eng::Animator* a = anim.get(); a && p.Valid()) a->SetTrigger(p.Hash());
}

}  // namespace Ovix::Damageable

/*
 * Fills two caches from the name on first use, so a later change of name does not refresh a cached
 * hash or validity.
 */
#include "toolkit/utils/animator_cached_parameter.h"

#include "engine/animation/animator.h"
#include "toolkit/utils/animator_extensions.h"

namespace Ovix::MoxaToolkit {

int AnimatorCachedParameter::Hash() {
  if (!_hash) _hash = eng::Animator::StringToHash(name);
  return *_hash;
}

bool AnimatorCachedParameter::Valid() {
  if (!_valid) _valid = !name.empty();
  return *_valid;
}

void AnimatorCachedParameter::UpdateValidityForAnimator(eng::Animator& animator) {
  // This only clears the flag: a later animator that has the parameter does not make it valid
  // again.
  if (!AnimatorExtensions::ContainsParam(animator, name)) _valid = false;
}

}  // namespace Ovix::MoxaToolkit

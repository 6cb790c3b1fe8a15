/*
 * Scans the animator's parameters in order and stops at the first equal name; an animator without
 * parameters gives false.
 */
#include "toolkit/utils/animator_extensions.h"

#include "engine/animation/animator.h"

namespace Ovix::MoxaToolkit {

bool AnimatorExtensions::ContainsParam(eng::Animator& animator, std::string_view name) {
  for (const auto& p : animator.parameters())
    if (p.name == name) return true;
  return false;
}

}  // namespace Ovix::MoxaToolkit

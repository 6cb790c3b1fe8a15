#pragma once
#include <string_view>

namespace eng {
class Animator;
}

namespace Ovix::MoxaToolkit {

struct AnimatorExtensions {
  // True when one of the animator's parameters has exactly this name.
  static bool ContainsParam(eng::Animator& animator, std::string_view name);
};

}  // namespace Ovix::MoxaToolkit

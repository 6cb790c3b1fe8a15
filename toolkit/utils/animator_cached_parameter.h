#pragma once
#include <optional>
#include <string>

namespace eng {
class Animator;
}

namespace Ovix::MoxaToolkit {

// An animator parameter named in the editor, hashed once.
struct AnimatorCachedParameter {
  std::string name;
  std::optional<int> _hash;    // run-time cache, not stored
  std::optional<bool> _valid;  // run-time cache, not stored

  int Hash();
  // The name is not empty (cached), unless an animator was found to lack it.
  bool Valid();
  // Marks the parameter invalid when this animator has no parameter of that name.
  void UpdateValidityForAnimator(eng::Animator& animator);

  template <class V>
  void Reflect(V& v) {
    v("name", name);
  }
};

}  // namespace Ovix::MoxaToolkit

#pragma once

namespace eng {

// Registers Animator (component) and AnimatorController (asset type) for loading from JSON.
void RegisterAnimationComponents();

}  // namespace eng

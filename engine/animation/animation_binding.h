#pragma once
#include <functional>
#include <string>

namespace eng {

class GameObject;

// Writes one animated value onto an object; empty when the property is unknown or the object
// lacks the component it needs (the reason goes to `why`).
using AnimationSetter = std::function<void(float)>;
AnimationSetter BindAnimationProperty(GameObject& target, const std::string& property, std::string* why = nullptr);

}  // namespace eng

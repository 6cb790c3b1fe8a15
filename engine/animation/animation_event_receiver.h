#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Animator;
struct AnimationClipDef;

// What a clip's event hands to its receiver.
struct AnimationEvent {
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  float time = 0.0f;
  const AnimationClipDef* clip = nullptr;
  Animator* animator = nullptr;
};

// Mixed into a behaviour to receive its animator's clip events by name:
//   class Menu : public Behaviour, public AnimationEventReceiver {
//     void Awake() override { RegisterEvent("DisableNow", [this] { DisableNow(); }); }
//   };
// The animator calls every receiver on its own object that registered the event's name.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  void RegisterEvent(std::string name, std::function<void()> fn);
  void RegisterEvent(std::string name, std::function<void(const AnimationEvent&)> fn);
  void UnregisterEvent(const std::string& name);
  bool HasEvent(const std::string& name) const;
  // Runs the handlers registered under the event's name; false when there is none.
  bool ReceiveAnimationEvent(const AnimationEvent& e);

 private:
  std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> handlers_;
};

}  // namespace eng

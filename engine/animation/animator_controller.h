#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/animation_curve.h"
#include "engine/serial/asset.h"
#include "engine/serial/json_fwd.h"
#include "engine/ui/enum_io.h"

namespace eng {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
  }
};

struct AnimatorConditionDef {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
  template <class V>
  void Reflect(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

// Leaves a state for `to` when every condition holds (and, with hasExitTime, once the state's
// normalized time reaches exitTime). Transitions are immediate: `duration` is read for content
// compatibility but states do not blend.
struct AnimatorTransitionDef {
  std::string to;
  std::vector<AnimatorConditionDef> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;              // normalized time the destination starts at
  bool canTransitionToSelf = true;  // for Any State transitions
  template <class V>
  void Reflect(V& v) {
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("offset", offset);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorStateDef {
  std::string name;
  std::string motion;  // clip name; empty = a state that animates nothing
  float speed = 1.0f;
  std::vector<AnimatorTransitionDef> transitions;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("motion", motion);
    v("speed", speed);
    v("transitions", transitions);
  }
};

// One animated value. path: the object relative to the animator's ("" = itself, "A/B" below it).
// property: "position.x|y|z" (local), "anchoredPosition.x|y", "sizeDelta.x|y", "scale.x|y|z",
// "rotation.x|y|z" (local Euler degrees), "color.r|g|b|a" (graphic), "alpha" (canvas group),
// "fillAmount" (image), "active" (object active while the value is above 0.5).
struct AnimationCurveBinding {
  std::string path;
  std::string property;
  AnimationCurve curve;
  template <class V>
  void Reflect(V& v) {
    v("path", path);
    v("property", property);
    v("curve", curve);
  }
};

// Calls `function` on the animator object's AnimationEventReceivers when the clip passes `time`.
struct AnimationEventDef {
  float time = 0.0f;
  std::string function;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("function", function);
    v("stringParameter", stringParameter);
    v("floatParameter", floatParameter);
    v("intParameter", intParameter);
  }
};

struct AnimationClipDef {
  std::string name;
  float length = 0.0f;  // seconds; 0 = the time of the last key or event
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationEventDef> events;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("curves", curves);
    v("events", events);
  }
  float Length() const;
};

// A state machine of tween clips, loaded from JSON (type "AnimatorController"):
//   { "type": "AnimatorController", "parameters": [{"name": "Show", "type": "Trigger"}],
//     "defaultState": "Hidden",
//     "states": [{"name": "Hidden", "transitions": [{"to": "Shown", "conditions":
//                 [{"parameter": "Show", "mode": "If"}]}]}, {"name": "Shown", "motion": "show"}],
//     "anyStateTransitions": [...], "clips": [{"name": "show", "curves": [...], "events": [...]}] }
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> anyStateTransitions;
  std::vector<AnimationClipDef> clips;

  template <class V>
  void Reflect(V& v) {
    v("parameters", parameters);
    v("defaultState", defaultState);
    v("states", states);
    v("anyStateTransitions", anyStateTransitions);
    v("clips", clips);
  }

  const AnimatorStateDef* FindState(const std::string& name) const;
  const AnimationClipDef* FindClip(const std::string& name) const;
  const AnimatorParameterDef* FindParameter(const std::string& name) const;
  const AnimatorStateDef* DefaultState() const;
  // Problems that make parts of it unusable (unknown states, clips or parameters, duplicate
  // names, conditions that do not fit their parameter's type), one line each.
  std::vector<std::string> Validate() const;

  // Reads a controller from JSON; errors (reading and validation) go to `errors` as
  // "<source>: <pointer>: <what>" lines. Never null: what cannot be read keeps its default.
  static std::unique_ptr<AnimatorController> FromJson(const Json& j, const std::string& source,
                                                      std::vector<std::string>* errors = nullptr);
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::AnimatorControllerParameterType, "Float", "Int", "Bool", "Trigger");
ENG_NAMED_ENUM_IO(eng::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");

/*
 * Looks up, checks and loads the data of an animation state machine. FromJson fills a controller's
 * reflected fields from JSON and, when the caller wants errors, runs Validate over the result,
 * which uses the Find methods to resolve names. Those lookups are linear and return pointers into
 * the controller's own vectors, so a pointer lasts only until that vector changes.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <set>

#include "engine/serial/asset_registry.h"
#include "engine/serial/json_io.h"

namespace eng {

// A positive length wins even when keys or events lie beyond it. Otherwise the latest key or event
// counts, taking each curve's keys as sorted by time. A clip with a single key at 0 has length 0,
// so callers must guard a division by it.
float AnimationClipDef::Length() const {
  if (length > 0.0f) return length;
  float t = 0.0f;
  for (auto& c : curves)
    if (!c.curve.keys().empty()) t = std::max(t, c.curve.keys().back().time);
  for (auto& e : events) t = std::max(t, e.time);
  return t;
}

// The first of several equal names wins; null when none matches.
const AnimatorStateDef* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationClipDef* AnimatorController::FindClip(const std::string& name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

const AnimatorParameterDef* AnimatorController::FindParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// An unknown defaultState also falls back to the first state, so null means there are no states.
const AnimatorStateDef* AnimatorController::DefaultState() const {
  if (!defaultState.empty())
    if (auto* s = FindState(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> errors;
  // Each repeat adds an error, so three equal names give two.
  auto dupes = [&](const char* what, auto& list) {
    std::set<std::string> seen;
    for (auto& e : list)
      if (!seen.insert(e.name).second) errors.push_back(std::string("duplicate ") + what + " \"" + e.name + "\"");
  };
  dupes("parameter", parameters);
  dupes("state", states);
  dupes("clip", clips);
  if (states.empty()) errors.push_back("no states");
  if (!defaultState.empty() && !FindState(defaultState))
    errors.push_back("defaultState \"" + defaultState + "\" is not a state");
  auto checkTransition = [&](const std::string& from, const AnimatorTransitionDef& t) {
    if (!FindState(t.to)) errors.push_back(from + ": transition to unknown state \"" + t.to + "\"");
    if (!t.hasExitTime && t.conditions.empty())
      errors.push_back(from + ": transition to \"" + t.to +
                       "\" has neither conditions nor an exit time; it never fires");
    for (auto& c : t.conditions) {
      const AnimatorParameterDef* p = FindParameter(c.parameter);
      if (!p) {
        errors.push_back(from + ": condition on unknown parameter \"" + c.parameter + "\"");
        continue;
      }
      bool boolish =
          p->type == AnimatorControllerParameterType::Bool || p->type == AnimatorControllerParameterType::Trigger;
      bool boolMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
      // Bools and triggers take only If and IfNot. An Int takes the four comparisons, a Float just
      // Greater and Less, so Equals on a Float fails here.
      bool ok = boolish ? boolMode
                        : (!boolMode &&
                           !(p->type == AnimatorControllerParameterType::Float &&
                             (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual)));
      if (!ok) errors.push_back(from + ": condition mode does not fit parameter \"" + c.parameter + "\"");
    }
  };
  for (auto& s : states) {
    if (!s.motion.empty() && !FindClip(s.motion))
      errors.push_back("state \"" + s.name + "\": unknown clip \"" + s.motion + "\"");
    for (auto& t : s.transitions) checkTransition("state \"" + s.name + "\"", t);
  }
  for (auto& t : anyStateTransitions) checkTransition("Any State", t);
  return errors;
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& source,
                                                                 std::vector<std::string>* errors) {
  auto c = AssetRegistry::Create<AnimatorController>();
  CollectingReader r(source);
  if (!j.is_object()) {
    r.Error(std::string("expected an object, found ") + j.type_name());
  } else {
    JsonFieldList fields;
    CollectJsonFields(*c, fields);
    // Naming "type" here keeps the asset's tag from being reported as an unknown field.
    ReadFields(fields, j, r, {"type"});
  }
  // Without an errors list nothing is validated. With one, its earlier contents are replaced, and
  // reading errors come before validation ones.
  if (errors) {
    *errors = r.errors();
    for (auto& e : c->Validate()) errors->push_back(source + ": " + e);
  }
  return c;
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_binding.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/enum_io.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  // Seconds in the state divided by the clip length: 0..1 over the first play, beyond 1 after
  // (a looping clip counts its loops).
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view n) const;
};

// Plays an AnimatorController on its object: parameters drive transitions between states, a
// state's clip sets the animated values each frame (after Update, before the other behaviours'
// LateUpdate) and fires its events. Deactivating the object (or disabling the animator) resets
// it to the default state with default parameters unless keepAnimatorStateOnDisable.
class Animator : public Behaviour {
 public:
  ObjectRef<AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("controller", runtimeAnimatorController);
    v("speed", speed);
    v("updateMode", updateMode);
    v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
  }

  static int StringToHash(std::string_view name);

  const std::vector<AnimatorControllerParameter>& parameters();
  int parameterCount() { return static_cast<int>(parameters().size()); }

  // Unknown parameters (or ones of another type) log a warning and are ignored.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int hash, bool v);
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
  bool GetBool(int hash);
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int hash, float v);
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash);
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int hash, int v);
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
  // Jumps to a state (its pose and events at normalizedTime apply at the next update).
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Back to the default state with default parameters.
  void Rebind();
  // Advances the state machine by deltaSeconds of this animator's clock (LateUpdate does this
  // with the frame's delta; tests and tools may call it directly).
  void Advance(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Param {
    AnimatorControllerParameter def;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Bound {
    const AnimationCurve* curve;
    AnimationSetter set;
    const std::string* path = nullptr;  // the clip's path to the target ("" for the animator's own object)
    ObjectRef<GameObject> target;
    uint64_t targetComponents = 0;  // the target's componentsVersion when bound
  };
  // A clip's curves bound to their targets, kept while the object's tree keeps its structure
  // (components and children), so entering a state again binds nothing. (A child renamed
  // without any other change keeps the old binding.) When the structure moved, a binding whose
  // every curve was bound still holds if each target is alive, still found at its path and has
  // the same components: objects coming and going elsewhere in the tree (pooled effects under a
  // vehicle) then cost no new binding.
  struct ClipBinding {
    const AnimationClipDef* clip = nullptr;
    uint64_t structure = 0;
    bool valid = false;     // curves holds the whole binding (not lent to curves_)
    bool complete = false;  // every curve of the clip found its target
    std::vector<Bound> curves;
  };
  void BindCurves();
  bool StillBound(const ClipBinding& binding) const;
  // Gives curves_ back to its clip's binding when it holds it whole.
  void ParkCurves();

  bool Prepare();
  void ResetState();
  Param* Find(int hash, AnimatorControllerParameterType type, const char* op);
  void WarnOnce(const std::string& text);
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  bool TryTransitions();
  void Enter(const AnimatorStateDef* state, float normalizedTime);
  float ClipLength() const;
  void Apply(float clipTime);
  bool FireEvents(float from, float to, bool inclusiveFrom);
  bool Alive() const;

  const AnimatorController* bound_ = nullptr;  // controller the parameters were built from
  std::vector<Param> params_;
  std::vector<AnimatorControllerParameter> paramDefs_;
  uint64_t generation_ = 0;  // bumped on every state change: events stop when it moves
  const AnimatorStateDef* state_ = nullptr;
  const AnimationClipDef* clip_ = nullptr;
  std::vector<Bound> curves_;
  std::vector<ClipBinding> bindings_;
  const AnimationClipDef* curvesClip_ = nullptr;  // whose binding curves_ holds
  uint64_t curvesStructure_ = 0;
  bool curvesComplete_ = false;  // the curves in curves_ cover the whole clip
  bool curvesWhole_ = false;     // false while Apply has curves_ moved aside
  float time_ = 0.0f;            // seconds in the current state
  const AnimatorStateDef* pendingPlay_ = nullptr;
  float pendingPlayTime_ = 0.0f;
  std::vector<std::string> warned_;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::AnimatorUpdateMode, "Normal", "UnscaledTime");

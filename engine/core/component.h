#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct ComponentType;

// Base of everything attached to a GameObject.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World* world() const;
  const ComponentType& type() const { return *type_; }
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }

  // Component-relative lookups, forwarded to the object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Stored fields; a component without fields of its own inherits this empty list.
  template <class V>
  void Reflect(V&) {}

  // Creation sequence number: the order of callbacks of one kind.
  uint64_t creationSeq() const { return seq_; }
  // OnDestroy has run or is running; lookups skip such components.
  bool destroyed() const { return destroyed_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t seq_ = 0;
  bool awoken_ = false;      // Awake has run
  bool enableSent_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;   // OnDestroy has run or is pending
  bool started_ = false;
  bool startQueued_ = false;
  int listIndex_ = -1;  // slot in the world's behaviour list
};

// A component with callbacks and an enabled flag.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  // enabled and its object active in the live scene
  bool isActiveAndEnabled() const;

  // Callbacks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}

  // Timed routines: run at once up to their first wait, then resumed by the world.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  template <class V>
  void Reflect(V& v) {
    v("enabled", enabled_);
  }

 private:
  friend class World;
  bool enabled_ = true;
  std::vector<detail::RoutineRecord*> routines_;
};

}  // namespace eng

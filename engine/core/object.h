#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

namespace detail {
// Shared by an object and every handle to it; cleared when the object dies.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything that lives in the scene or in the asset store.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int InstanceId() const { return instanceId_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // Marks every handle as dead; called on destruction, or earlier by World::Destroy.
  void Kill() { life_->alive = false; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }

 private:
  int instanceId_;
  std::string name_;
  std::shared_ptr<detail::Life> life_;
};

// Weak handle: reads as null once the object is destroyed.
template <class T>
class ObjectRef {
 public:
  using element_type = T;
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ObjectRef(const ObjectRef<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p ? static_cast<const Object*>(p)->life() : nullptr;
  }
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // Raw pointer even if dead, for identity (remapping) only; never dereference.
  T* raw() const { return ptr_; }

  template <class U>
  bool operator==(const ObjectRef<U>& o) const {
    return get() == o.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class ObjectRef;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

template <class T, class U>
ObjectRef<T> dynamic_ref_cast(const ObjectRef<U>& r) {
  return ObjectRef<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace eng

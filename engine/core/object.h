#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

namespace detail {
// The process-wide table of object slots behind every handle. A slot's generation changes when
// its object dies, so a handle (slot, generation) reads dead from then on, even once the slot
// serves another object. Main thread only, like the type registries; slot 0 never holds an
// object, so the null handle {0, 0} reads dead without a branch.
struct HandleSlot {
  uint32_t generation;
  uint32_t nextFree;
};
struct HandleTable {
  HandleSlot* slots;
  uint32_t size;
  uint32_t capacity;
  uint32_t freeHead;
};
inline constinit HandleSlot g_nullSlot{1, 0};
inline constinit HandleTable g_handles{&g_nullSlot, 1, 1, 0};

// Identity of an object for life checks: 8 bytes, trivially copyable.
struct ObjectHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool alive() const { return g_handles.slots[slot].generation == generation; }
  bool operator==(const ObjectHandle&) const = default;
};

// A fresh live handle, and its end (every copy reads dead from then on). Objects use these; so
// does anything else that hands out weak tokens (routine records).
ObjectHandle AcquireHandle();
void ReleaseHandle(ObjectHandle h);
}  // namespace detail

// Base of everything that lives in the scene or in the asset store. Objects are made and
// destroyed on the main thread.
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
  void Kill();
  bool IsAlive() const { return handle_.alive(); }
  detail::ObjectHandle handle() const { return handle_; }

 private:
  int instanceId_;
  detail::ObjectHandle handle_;
  std::string name_;
};

// Weak handle: reads as null once the object is destroyed. A pointer plus the object's slot and
// generation (16 bytes): get() checks the generation and needs no complete T, so handles to
// forward-declared types work in headers.
template <class T>
class ObjectRef {
 public:
  using element_type = T;
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ObjectRef(const ObjectRef<U>& o) : ptr_(o.ptr_), handle_(o.handle_) {}

  void Reset(T* p = nullptr) {
    ptr_ = p;
    handle_ = p ? static_cast<const Object*>(p)->handle() : detail::ObjectHandle{};
  }
  T* get() const { return handle_.alive() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return handle_.alive(); }
  operator T*() const { return get(); }

  // Raw pointer even if dead, for identity (remapping) only; never dereference.
  T* raw() const { return ptr_; }

  template <class U>
  bool operator==(const ObjectRef<U>& o) const {
    return get() == o.get();
  }
  bool operator==(std::nullptr_t) const { return !handle_.alive(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class ObjectRef;
  T* ptr_ = nullptr;
  detail::ObjectHandle handle_;
};

template <class T, class U>
ObjectRef<T> dynamic_ref_cast(const ObjectRef<U>& r) {
  return ObjectRef<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace eng

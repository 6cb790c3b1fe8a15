#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// A callable that compares equal to another made the same way: two Bind(obj, &T::M) of the
// same object and method are equal (like a C# method group), a lambda only to its own copies.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  template <class F,
            class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F&& f) : fn_(std::forward<F>(f)), lambdaId_(NextId()) {}

  template <class T, class R>
  static Delegate Method(T* obj, R (T::*m)(Args...)) {
    Delegate d;
    d.fn_ = [obj, m](Args... a) { (obj->*m)(std::forward<Args>(a)...); };
    d.target_ = obj;
    static_assert(sizeof(m) <= sizeof(d.method_));
    std::memcpy(d.method_, &m, sizeof(m));
    if constexpr (std::is_base_of_v<Object, T>) d.life_ = static_cast<Object*>(obj)->life();
    return d;
  }

  void operator()(Args... a) const {
    if (life_ && !life_->alive) return;  // the bound object was destroyed
    if (fn_) fn_(std::forward<Args>(a)...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  bool operator==(const Delegate& o) const {
    if (lambdaId_ || o.lambdaId_) return lambdaId_ == o.lambdaId_;
    return target_ == o.target_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
  }
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  uint64_t lambdaId_ = 0;
  std::shared_ptr<detail::Life> life_;
};

template <class T, class R, class... Args>
Delegate<Args...> Bind(T* obj, R (T::*m)(Args...)) {
  return Delegate<Args...>::Method(obj, m);
}

// Multicast notification. Raising iterates a snapshot, so handlers may add or remove
// subscribers (themselves included) while it runs; changes apply from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler h) { handlers_.push_back(std::move(h)); }
  // Removes the last matching subscription, as C# delegates do.
  bool Remove(const Handler& h) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == h) {
        handlers_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  Event& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }
  void Invoke(Args... a) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eng

#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// A callable that compares equal to another made the same way: two Bind(obj, &T::M) of the
// same object and method are equal (like a C# method group), a lambda only to its own copies.
// A delegate with an owner (a bound method's object, or the owner given with a lambda) does
// nothing once that owner is destroyed. A bound method needs no heap block.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  // A lambda without an owner: its captures must outlive the subscription (remove it first).
  template <class F,
            class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F&& f) : fn_(std::forward<F>(f)), lambdaId_(NextId()) {}
  // A lambda that stops running when owner is destroyed.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
  Delegate(const Object* owner, F&& f) : Delegate(std::forward<F>(f)) {
    if (owner) SetOwner(*owner);
  }

  template <class T, class R>
  static Delegate Method(T* obj, R (T::*m)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>,
                  "Bind needs an Object target, whose death it detects; use a lambda with an owner otherwise");
    Delegate d;
    d.target_ = obj;
    static_assert(sizeof(m) <= sizeof(d.method_));
    std::memcpy(d.method_, &m, sizeof(m));
    d.thunk_ = [](const Delegate& self, Args... a) {
      R (T::*mm)(Args...);
      std::memcpy(&mm, self.method_, sizeof(mm));
      (static_cast<T*>(self.target_)->*mm)(std::forward<Args>(a)...);
    };
    if (obj) d.SetOwner(*static_cast<const Object*>(obj));
    return d;
  }

  void operator()(Args... a) const {
    if (hasOwner_ && !owner_.alive()) return;  // the owner was destroyed
    if (thunk_)
      thunk_(*this, std::forward<Args>(a)...);
    else if (fn_)
      fn_(std::forward<Args>(a)...);
  }
  explicit operator bool() const { return thunk_ != nullptr || static_cast<bool>(fn_); }

  bool operator==(const Delegate& o) const {
    if (lambdaId_ || o.lambdaId_) return lambdaId_ == o.lambdaId_;
    return target_ == o.target_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  void SetOwner(const Object& o) {
    owner_ = o.handle();
    hasOwner_ = true;
  }
  std::function<void(Args...)> fn_;  // lambdas only
  void (*thunk_)(const Delegate&, Args...) = nullptr;
  void* target_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  uint64_t lambdaId_ = 0;
  detail::ObjectHandle owner_;
  bool hasOwner_ = false;
};

template <class T, class R, class... Args>
Delegate<Args...> Bind(T* obj, R (T::*m)(Args...)) {
  return Delegate<Args...>::Method(obj, m);
}

// Multicast notification. A raise runs the subscribers present when it began: one removed
// during the raise still runs in it (a snapshot's semantics, without the copy), one added runs
// from the next raise after the outermost one ends. Raising allocates nothing; removed entries
// are compacted when the outermost raise ends. The event may be destroyed by a handler.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  Event() = default;
  Event(const Event& o) { CopyFrom(o); }
  Event& operator=(const Event& o) {
    if (this != &o) {
      Clear();
      CopyFrom(o);
    }
    return *this;
  }
  ~Event() {
    for (Raise* r = raising_; r; r = r->outer) r->eventGone = true;
  }

  void Add(Handler h) {
    if (raising_)
      pending_.push_back(std::move(h));
    else
      handlers_.push_back({std::move(h), 0});
  }
  template <class F>
  void Add(const Object* owner, F&& f) {
    Add(Handler(owner, std::forward<F>(f)));
  }
  // Removes the last matching subscription, as C# delegates do.
  bool Remove(const Handler& h) {
    for (size_t i = pending_.size(); i-- > 0;)
      if (pending_[i] == h) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    for (size_t i = handlers_.size(); i-- > 0;) {
      Entry& e = handlers_[i];
      if (e.removedAt || !(e.handler == h)) continue;
      if (raising_) {
        e.removedAt = serial_;  // raises begun so far still run it
        ++removed_;
      } else {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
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
    Raise r{raising_, ++serial_};
    raising_ = &r;
    Finish finish{this, &r};
    const size_t n = handlers_.size();  // additions wait in pending_, so n stays valid
    for (size_t i = 0; i < n; ++i) {
      const Entry& e = handlers_[i];
      if (e.removedAt && e.removedAt < r.serial) continue;
      e.handler(a...);
      if (r.eventGone) return;
    }
  }
  void operator()(Args... a) const { Invoke(a...); }
  void Clear() {
    pending_.clear();
    if (!raising_) {
      handlers_.clear();
      removed_ = 0;
      return;
    }
    for (Entry& e : handlers_)
      if (!e.removedAt) e.removedAt = serial_, ++removed_;
  }
  size_t Count() const { return handlers_.size() - removed_ + pending_.size(); }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Handler handler;
    uint64_t removedAt;  // serial of the latest raise when removed during a raise; 0 = subscribed
  };
  struct Raise {
    Raise* outer;
    uint64_t serial;
    bool eventGone = false;
  };
  // Ends a raise, even when a handler throws; the outermost one settles the lists.
  struct Finish {
    const Event* event;
    Raise* raise;
    ~Finish() {
      if (raise->eventGone) return;
      event->raising_ = raise->outer;
      if (!event->raising_) event->Settle();
    }
  };
  void Settle() const {
    if (removed_) {
      std::erase_if(handlers_, [](const Entry& e) { return e.removedAt != 0; });
      removed_ = 0;
    }
    for (auto& h : pending_) handlers_.push_back({std::move(h), 0});
    pending_.clear();
  }
  void CopyFrom(const Event& o) {
    for (const Entry& e : o.handlers_)
      if (!e.removedAt) Add(e.handler);
    for (const Handler& h : o.pending_) Add(h);
  }

  // Mutable: the outermost raise, a const call, applies what its handlers changed.
  mutable std::vector<Entry> handlers_;
  mutable std::vector<Handler> pending_;  // added during a raise
  mutable size_t removed_ = 0;
  mutable uint64_t serial_ = 0;
  mutable Raise* raising_ = nullptr;
};

}  // namespace eng

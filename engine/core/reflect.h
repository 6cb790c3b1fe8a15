#pragma once
// Reflection: a record lists its stored fields once, in declaration order,
//   template <class V> void Reflect(V& v) { Base::Reflect(v); v("speed", speed); ... }
// and the engine derives copying for Instantiate (with reference remapping), JSON reading and
// writing (engine/serial/json_io.h) and the debug inspector from that one list. This header is
// the part every component needs: copying and reference assignment, no JSON.
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace eng {

// Source object → copy, for every object inside a tree being instantiated.
class RefRemap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  size_t size() const { return map_.size(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

enum class RefAssign { Done, WrongType, Gone };

struct FieldOps {
  void (*copy)(void* dst, const void* src, const RefRemap* remap);
  // Sets the reference at `path` below the field (list indices and record field names, the
  // segments of its JSON pointer); Gone when nothing of that shape is there any more.
  RefAssign (*assignRef)(void* field, const std::string* path, size_t n, Object* target);
};

struct FieldInfo {
  const char* name;
  void* ptr;
  const FieldOps* ops;
};
using FieldList = std::vector<FieldInfo>;

// The JSON side of the same lists (engine/serial/json_io.h).
struct JsonField;
using JsonFieldList = std::vector<JsonField>;

// Copy rules per field type: assignment unless specialised (containers copy element-wise so
// references inside them follow the remap).
template <class T, class = void>
struct FieldCopy {
  static void Copy(T& d, const T& s, const RefRemap*) { d = s; }
};

template <class F>
const FieldOps& OpsFor();

struct FieldCollector {
  FieldList* out;
  template <class F>
  void operator()(const char* name, F& field) {
    out->push_back(FieldInfo{name, &field, &OpsFor<F>()});
  }
};

template <class T>
concept Reflectable = requires(T& t, FieldCollector& c) {
  t.Reflect(c);
};

template <class T>
void CollectFields(T& rec, FieldList& out) {
  FieldCollector c{&out};
  rec.Reflect(c);
}

// Enums written by name: specialise EnumNames<E> with `static constexpr std::array kNames`
// (see ENG_NAMED_ENUM_IO); others are written as their number.
template <class E>
struct EnumNames {};

namespace detail {
// A list index written as a pointer segment ("12"); nullopt for anything else.
std::optional<size_t> ParseIndex(const std::string& seg);
void LogHookFailure(const char* what);
}  // namespace detail

template <class T>
struct FieldCopy<std::vector<T>> {
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const RefRemap* m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCopy<T>::Copy(d[i], s[i], m);
  }
  static RefAssign AssignRef(std::vector<T>& v, const std::string* path, size_t n, Object* o) {
    auto i = n ? detail::ParseIndex(path[0]) : std::nullopt;
    if (!i || *i >= v.size()) return RefAssign::Gone;
    return OpsFor<T>().assignRef(&v[*i], path + 1, n - 1, o);
  }
};

template <class T, size_t N>
struct FieldCopy<std::array<T, N>> {
  static void Copy(std::array<T, N>& d, const std::array<T, N>& s, const RefRemap* m) {
    for (size_t i = 0; i < N; ++i) FieldCopy<T>::Copy(d[i], s[i], m);
  }
  static RefAssign AssignRef(std::array<T, N>& v, const std::string* path, size_t n, Object* o) {
    auto i = n ? detail::ParseIndex(path[0]) : std::nullopt;
    if (!i || *i >= N) return RefAssign::Gone;
    return OpsFor<T>().assignRef(&v[*i], path + 1, n - 1, o);
  }
};

template <class T>
struct FieldCopy<std::optional<T>> {
  static void Copy(std::optional<T>& d, const std::optional<T>& s, const RefRemap* m) {
    if (!s) {
      d.reset();
      return;
    }
    if (!d) d.emplace();
    FieldCopy<T>::Copy(*d, *s, m);
  }
  // An optional adds no segment to the pointer.
  static RefAssign AssignRef(std::optional<T>& v, const std::string* path, size_t n, Object* o) {
    if (!v) return RefAssign::Gone;
    return OpsFor<T>().assignRef(&*v, path, n, o);
  }
};

// Sets the reference at a field position (path[0] names the field); see FieldOps::assignRef.
RefAssign AssignFieldRef(const FieldList& fields, const std::string* path, size_t n, Object* target);

// Records that keep a run-time form beside their stored fields may define
// OnBeforeSerialize() (fill the stored fields) and OnAfterDeserialize() (rebuild from them, may
// throw when they disagree); the record traits call them around writing, reading and copying.
template <class T>
concept HasSerializationHooks = requires(T& t) {
  t.OnBeforeSerialize();
  t.OnAfterDeserialize();
};

// Records (anything with Reflect): field by field, in declaration order.
template <Reflectable T>
struct FieldCopy<T> {
  static void Copy(T& d, const T& s, const RefRemap* m) {
    T& src = const_cast<T&>(s);
    if constexpr (HasSerializationHooks<T>) src.OnBeforeSerialize();
    FieldList fd, fs;
    CollectFields(d, fd);
    CollectFields(src, fs);
    for (size_t i = 0; i < fd.size(); ++i) fd[i].ops->copy(fd[i].ptr, fs[i].ptr, m);
    if constexpr (HasSerializationHooks<T>) {
      try {
        d.OnAfterDeserialize();
      } catch (const std::exception& e) {
        detail::LogHookFailure(e.what());
      }
    }
  }
  static RefAssign AssignRef(T& v, const std::string* path, size_t n, Object* o) {
    FieldList fields;
    CollectFields(v, fields);
    return AssignFieldRef(fields, path, n, o);
  }
};

template <class F>
const FieldOps& OpsFor() {
  static const FieldOps ops{[](void* d, const void* s, const RefRemap* m) {
                              FieldCopy<F>::Copy(*static_cast<F*>(d), *static_cast<const F*>(s), m);
                            },
                            [](void* f, const std::string* path, size_t n, Object* o) {
                              if constexpr (requires(F & v) { FieldCopy<F>::AssignRef(v, path, n, o); })
                                return FieldCopy<F>::AssignRef(*static_cast<F*>(f), path, n, o);
                              else
                                return RefAssign::Gone;
                            }};
  return ops;
}

}  // namespace eng

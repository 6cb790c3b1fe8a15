#pragma once
// JSON reading and writing of reflected fields: the traits per value type (JsonIO<T>), the
// field lists the loaders walk, and the reading and writing contexts. Include it only where
// fields are read or written (loaders, registrations, saved data); copying needs only
// engine/core/reflect.h.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/math/types.h"

namespace eng {

using Json = nlohmann::ordered_json;

// Reading context: reports errors with the file and JSON pointer, resolves references.
class SerialReader {
 public:
  virtual ~SerialReader() = default;
  // "what" says what was expected; the implementation adds file and pointer.
  virtual void Error(const std::string& what) = 0;
  // A reference written as a string: "#A/B" inside the tree being read, else an asset path.
  // `assignNow` is only ever called before Reference returns: it gets the resolved object (a
  // GameObject for templates, or an asset) and returns false when it is not of the field's type.
  // In-tree references wait until the tree is whole; a reader that supports them remembers the
  // field by its position (owner and pointer), since the field may move before then.
  virtual void Reference(const std::string& path, const std::function<bool(Object*)>& assignNow) = 0;
  // Called as a field's value is about to be replaced (at the current pointer): references read
  // earlier into it are void.
  virtual void Replacing() {}
  // False where every float must be finite (content): "NaN" and the infinities are errors.
  virtual bool AcceptsNonFinite() const { return true; }

  struct Scope {
    Scope(SerialReader& r, const std::string& seg) : r(r) { r.pointer_.push_back(seg); }
    ~Scope() { r.pointer_.pop_back(); }
    SerialReader& r;
  };
  std::string Pointer() const { return PointerOf(pointer_.data(), pointer_.size()); }
  const std::vector<std::string>& segments() const { return pointer_; }
  static std::string PointerOf(const std::string* segs, size_t n);

 private:
  std::vector<std::string> pointer_;
};

// Writing context: turns a referenced object into its path string (empty = null).
class SerialWriter {
 public:
  virtual ~SerialWriter() = default;
  virtual std::string ReferencePath(const Object* target) = 0;
};

struct JsonFieldOps {
  void (*write)(const void* field, Json& out, SerialWriter* w);
  void (*read)(void* field, const Json& in, SerialReader& r);
};

struct JsonField {
  const char* name;
  void* ptr;
  const JsonFieldOps* ops;
};

// JSON traits: specialise JsonIO<T> for a new value type (Write, Read).
template <class T, class = void>
struct JsonIO;

template <class F>
const JsonFieldOps& JsonOpsFor();

struct JsonFieldCollector {
  JsonFieldList* out;
  template <class F>
  void operator()(const char* name, F& field) {
    out->push_back(JsonField{name, &field, &JsonOpsFor<F>()});
  }
};

template <class T>
void CollectJsonFields(T& rec, JsonFieldList& out) {
  JsonFieldCollector c{&out};
  rec.Reflect(c);
}

template <>
struct JsonIO<bool> {
  static void Write(const bool& v, Json& j, SerialWriter*) { j = v; }
  static void Read(bool& v, const Json& j, SerialReader& r) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1))
      v = j.get<int64_t>() == 1;
    else
      r.Error(std::string("expected a boolean, found ") + j.type_name());
  }
};

namespace detail {
// Out of line: GCC 12 reports false array-bounds warnings when this string is built inline.
std::string ExpectedArrayOf(size_t n, const char* what);
// "3000000000 is out of range for this integer field (-2147483648..2147483647)"
std::string IntegerRangeError(const std::string& value, const std::string& lo, const std::string& hi);
std::string FloatRangeError(double value);
}  // namespace detail

// Integers: JSON integers, or numbers with no fractional part, inside the field's range.
template <class T>
struct JsonIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  using L = std::numeric_limits<T>;
  static void Write(const T& v, Json& j, SerialWriter*) { j = v; }
  static void Read(T& v, const Json& j, SerialReader& r) {
    if (j.is_number_unsigned()) {  // the parser stores non-negative integers unsigned
      uint64_t x = j.get<uint64_t>();
      if (x <= static_cast<uint64_t>(L::max())) {
        v = static_cast<T>(x);
        return;
      }
      r.Error(detail::IntegerRangeError(std::to_string(x), std::to_string(L::min()), std::to_string(L::max())));
    } else if (j.is_number_integer()) {
      int64_t x = j.get<int64_t>();  // negative here
      if constexpr (std::is_signed_v<T>) {
        if (x >= static_cast<int64_t>(L::min())) {
          v = static_cast<T>(x);
          return;
        }
      }
      r.Error(detail::IntegerRangeError(std::to_string(x), std::to_string(L::min()), std::to_string(L::max())));
    } else if (j.is_number_float()) {
      double d = j.get<double>();
      // [lo, 2^digits) holds exactly the doubles that convert without overflow.
      const double lo = std::is_signed_v<T> ? -std::ldexp(1.0, L::digits) : 0.0;
      const double hi = std::ldexp(1.0, L::digits);
      if (std::floor(d) != d)
        r.Error("expected an integer, found " + Json(d).dump());
      else if (!(d >= lo && d < hi))
        r.Error(detail::IntegerRangeError(Json(d).dump(), std::to_string(L::min()), std::to_string(L::max())));
      else
        v = static_cast<T>(d);
    } else {
      r.Error(std::string("expected an integer, found ") + j.type_name());
    }
  }
};

// Floats: JSON numbers; the values JSON has no number for are the strings "NaN", "Infinity"
// and "-Infinity", both ways.
template <class T>
struct JsonIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Write(const T& v, Json& j, SerialWriter*) {
    if (std::isnan(v))
      j = "NaN";
    else if (std::isinf(v))
      j = v > 0 ? "Infinity" : "-Infinity";
    else
      j = v;
  }
  static void Read(T& v, const Json& j, SerialReader& r) {
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        r.Error(detail::FloatRangeError(d));
      else
        v = static_cast<T>(d);
    } else if (j.is_number()) {
      v = j.get<T>();
    } else if (j.is_string() && !r.AcceptsNonFinite() &&
               (j.get_ref<const std::string&>() == "NaN" || j.get_ref<const std::string&>() == "Infinity" ||
                j.get_ref<const std::string&>() == "-Infinity")) {
      r.Error("expected a finite number, found \"" + j.get_ref<const std::string&>() + "\"");
    } else if (j.is_string() && j.get_ref<const std::string&>() == "NaN") {
      v = std::numeric_limits<T>::quiet_NaN();
    } else if (j.is_string() && j.get_ref<const std::string&>() == "Infinity") {
      v = std::numeric_limits<T>::infinity();
    } else if (j.is_string() && j.get_ref<const std::string&>() == "-Infinity") {
      v = -std::numeric_limits<T>::infinity();
    } else {
      r.Error(std::string("expected a number, found ") + j.type_name() +
              (j.is_string() ? " (the other floats are \"NaN\", \"Infinity\", \"-Infinity\")" : ""));
    }
  }
};

namespace detail {
template <class E>
concept NamedEnum = requires {
  EnumNames<E>::kNames;
};
void WriteEnumName(int64_t v, Json& j, const std::string_view* names, size_t n);
void ReadEnumName(int64_t& v, const Json& j, SerialReader& r, const std::string_view* names, size_t n);
}  // namespace detail

// Enums: by name when EnumNames<E> lists them (reading accepts the number too), else the number.
template <class T>
struct JsonIO<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void Write(const T& v, Json& j, SerialWriter*) {
    if constexpr (detail::NamedEnum<T>)
      detail::WriteEnumName(static_cast<int64_t>(v), j, EnumNames<T>::kNames.data(), EnumNames<T>::kNames.size());
    else
      j = static_cast<int64_t>(v);
  }
  static void Read(T& v, const Json& j, SerialReader& r) {
    if constexpr (detail::NamedEnum<T>) {
      int64_t x = static_cast<int64_t>(v);
      detail::ReadEnumName(x, j, r, EnumNames<T>::kNames.data(), EnumNames<T>::kNames.size());
      v = static_cast<T>(x);
    } else {
      U u{};
      JsonIO<U>::Read(u, j, r);
      v = static_cast<T>(u);
    }
  }
};

template <>
struct JsonIO<std::string> {
  static void Write(const std::string& v, Json& j, SerialWriter*) { j = v; }
  static void Read(std::string& v, const Json& j, SerialReader& r) {
    if (j.is_string())
      v = j.get<std::string>();
    else
      r.Error(std::string("expected a string, found ") + j.type_name());
  }
};

template <>
struct JsonIO<Json> {
  static void Write(const Json& v, Json& j, SerialWriter*) { j = v; }
  static void Read(Json& v, const Json& j, SerialReader&) { v = j; }
};

// Float vectors as arrays [x, y(, z(, w))].
template <int N, class T, glm::qualifier Q>
struct JsonIO<glm::vec<N, T, Q>> {
  using V = glm::vec<N, T, Q>;
  static void Write(const V& v, Json& j, SerialWriter* w) {
    j = Json::array();
    for (int i = 0; i < N; ++i) {
      Json e;
      JsonIO<T>::Write(v[i], e, w);
      j.push_back(e);
    }
  }
  static void Read(V& v, const Json& j, SerialReader& r) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
      r.Error(detail::ExpectedArrayOf(N, "numbers"));
      return;
    }
    V out = v;
    for (int i = 0; i < N; ++i) {
      SerialReader::Scope s(r, std::to_string(i));
      JsonIO<T>::Read(out[i], j[static_cast<size_t>(i)], r);
    }
    v = out;
  }
};

// Rotations as [x, y, z, w], or as Euler degrees [x, y, z] when written by hand.
template <>
struct JsonIO<Quaternion> {
  static void Write(const Quaternion& q, Json& j, SerialWriter* w);
  static void Read(Quaternion& q, const Json& j, SerialReader& r);
};

template <class T>
struct JsonIO<std::vector<T>> {
  static void Write(const std::vector<T>& v, Json& j, SerialWriter* w) {
    j = Json::array();
    for (const auto& e : v) {
      Json je;
      JsonIO<T>::Write(e, je, w);
      j.push_back(std::move(je));
    }
  }
  static void Read(std::vector<T>& v, const Json& j, SerialReader& r) {
    if (!j.is_array()) {
      r.Error(std::string("expected an array, found ") + j.type_name());
      return;
    }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      SerialReader::Scope s(r, std::to_string(i));
      JsonIO<T>::Read(v[i], j[i], r);
    }
  }
};

template <class T, size_t N>
struct JsonIO<std::array<T, N>> {
  static void Write(const std::array<T, N>& v, Json& j, SerialWriter* w) {
    j = Json::array();
    for (const auto& e : v) {
      Json je;
      JsonIO<T>::Write(e, je, w);
      j.push_back(std::move(je));
    }
  }
  static void Read(std::array<T, N>& v, const Json& j, SerialReader& r) {
    if (!j.is_array() || j.size() != N) {
      r.Error(detail::ExpectedArrayOf(N, "elements"));
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      SerialReader::Scope s(r, std::to_string(i));
      JsonIO<T>::Read(v[i], j[i], r);
    }
  }
};

template <class T>
struct JsonIO<std::optional<T>> {
  static void Write(const std::optional<T>& v, Json& j, SerialWriter* w) {
    if (v)
      JsonIO<T>::Write(*v, j, w);
    else
      j = nullptr;
  }
  static void Read(std::optional<T>& v, const Json& j, SerialReader& r) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    T t{};
    JsonIO<T>::Read(t, j, r);
    v = std::move(t);
  }
};

// Reads the named fields present in j, reporting unknown keys; missing keys keep their values.
void ReadFields(const JsonFieldList& fields, const Json& j, SerialReader& r,
                const std::vector<std::string>& ignoredKeys = {});

// Keys the loaders keep for themselves beside a component's or an asset's fields ("type").
// A registered type whose field takes one of them is a programmer error (asserts).
void CheckFieldNamesFree(const JsonFieldList& fields, const std::string& typeName);

// Records (anything with Reflect) as objects, fields in declaration order.
template <Reflectable T>
struct JsonIO<T> {
  static void Write(const T& v, Json& j, SerialWriter* w) {
    T& m = const_cast<T&>(v);  // a hook refreshes the stored form, not the logical value
    if constexpr (HasSerializationHooks<T>) m.OnBeforeSerialize();
    JsonFieldList fields;
    CollectJsonFields(m, fields);
    j = Json::object();
    for (auto& f : fields) f.ops->write(f.ptr, j[f.name], w);
  }
  static void Read(T& v, const Json& j, SerialReader& r) {
    if (!j.is_object()) {
      r.Error(std::string("expected an object, found ") + j.type_name());
      return;
    }
    JsonFieldList fields;
    CollectJsonFields(v, fields);
    ReadFields(fields, j, r);
    if constexpr (HasSerializationHooks<T>) {
      try {
        v.OnAfterDeserialize();
      } catch (const std::exception& e) {
        r.Error(e.what());
      }
    }
  }
};

template <class F>
const JsonFieldOps& JsonOpsFor() {
  static const JsonFieldOps ops{
      [](const void* f, Json& out, SerialWriter* w) { JsonIO<F>::Write(*static_cast<const F*>(f), out, w); },
      [](void* f, const Json& in, SerialReader& r) { JsonIO<F>::Read(*static_cast<F*>(f), in, r); }};
  return ops;
}

// References: the referenced object's path, or null.
template <class T>
struct JsonIO<ObjectRef<T>> {
  static void Write(const ObjectRef<T>& v, Json& j, SerialWriter* w) {
    std::string p = v ? w->ReferencePath(v.get()) : std::string();
    if (p.empty())
      j = nullptr;
    else
      j = p;
  }
  static void Read(ObjectRef<T>& v, const Json& j, SerialReader& r) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    if (!j.is_string()) {
      r.Error(std::string("expected a reference path string or null, found ") + j.type_name());
      return;
    }
    r.Reference(j.get<std::string>(),
                [&v](Object* o) { return FieldCopy<ObjectRef<T>>::AssignRef(v, nullptr, 0, o) == RefAssign::Done; });
  }
};

// Whole records outside any tree (definitions, the saved record): no references to resolve.
struct PlainWriter : SerialWriter {
  std::string ReferencePath(const Object*) override { return {}; }
};

// Collects errors as "where: what" lines; references are reported as unsupported.
class CollectingReader : public SerialReader {
 public:
  explicit CollectingReader(std::string where) : where_(std::move(where)) {}
  void Error(const std::string& what) override { errors_.push_back(where_ + ": " + Pointer() + ": " + what); }
  void Reference(const std::string& path, const std::function<bool(Object*)>&) override {
    Error("reference \"" + path + "\" cannot be resolved here");
  }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::string where_;
  std::vector<std::string> errors_;
};

template <class T>
Json ToJson(const T& v) {
  Json j;
  PlainWriter w;
  JsonIO<T>::Write(v, j, &w);
  return j;
}

}  // namespace eng

#include "engine/serial/json_math.h"

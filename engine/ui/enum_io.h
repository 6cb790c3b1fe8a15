/*
 * Stores enums in JSON under names from a list in which a name's index is the enumerator's value.
 * The macro specialises JsonIO for one enum, keeps its list as a compile-time array and forwards
 * to the shared NamedEnumIO. A list that skips or reorders a value would shift the names after it.
 */
#pragma once
// Enums written by name in JSON ("MiddleCenter"); reading also accepts the number.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

namespace eng {

template <class E, size_t N>
struct NamedEnumIO : PlainCopy<E> {
  static void Write(const E& v, Json& j, const std::array<std::string_view, N>& names) {
    // A negative value becomes a huge index here, so like one past the end it is written as a
    // plain number.
    auto i = static_cast<size_t>(v);
    if (i < N)
      j = std::string(names[i]);
    else
      j = static_cast<int64_t>(v);
  }
  // Names must match exactly, including case. On an unknown name, a number outside 0..N-1 or
  // another JSON type, the error goes to the reader and v keeps the value it had.
  static void Read(E& v, const Json& j, SerialReader& r, const std::array<std::string_view, N>& names) {
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      for (size_t i = 0; i < N; ++i) {
        if (names[i] == s) {
          v = static_cast<E>(i);
          return;
        }
      }
      std::string list;
      for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
      r.Error("unknown value \"" + s + "\", expected one of: " + list);
    } else if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < static_cast<int64_t>(N)) {
      v = static_cast<E>(j.get<int64_t>());
    } else {
      r.Error(std::string("expected an enum name, found ") + j.type_name());
    }
  }
};

}  // namespace eng

// Declares JsonIO<E> writing the listed names, in enumerator order (values 0..N-1).
#define ENG_NAMED_ENUM_IO(E, ...)                                                                   \
  template <>                                                                                       \
  struct eng::JsonIO<E> : eng::PlainCopy<E> {                                                       \
    static constexpr auto kNames = std::to_array<std::string_view>({__VA_ARGS__});                  \
    using IO = eng::NamedEnumIO<E, kNames.size()>;                                                  \
    static void Write(const E& v, eng::Json& j, eng::SerialWriter*) { IO::Write(v, j, kNames); }    \
    static void Read(E& v, const eng::Json& j, eng::SerialReader& r) { IO::Read(v, j, r, kNames); } \
  }

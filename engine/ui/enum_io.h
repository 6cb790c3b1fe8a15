#pragma once
// Enums written by name in JSON ("MiddleCenter"); reading also accepts the number.
#include <array>
#include <string_view>

#include "engine/core/reflect.h"

// Lists E's names in enumerator order (values 0..N-1), for the JSON traits
// (engine/serial/json_io.h) to write and read them by name.
#define ENG_NAMED_ENUM_IO(E, ...)                                                  \
  template <>                                                                      \
  struct eng::EnumNames<E> {                                                       \
    static constexpr auto kNames = std::to_array<std::string_view>({__VA_ARGS__}); \
  }

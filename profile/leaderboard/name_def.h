/*
 * Pairs a first name with the sex it suits and gives the sexes their text names.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

enum class NameSex : int32_t { Male = 0, Female = 1, Neutral = 2 };

template <>
struct eng::EnumNames<NameSex> {
  /* Same order as the enumerator values 0, 1, 2; a new enumerator needs its name at the matching
     position. */
  static constexpr auto kNames = std::to_array<std::string_view>({"Male", "Female", "Neutral"});
};

const char* NameSexName(NameSex sex);

struct NameDef {
  std::string name;
  NameSex sex = NameSex::Neutral;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("sex", sex);
  }
};

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit {

// Numbers for counters: thousands separators below bigNumberMinValue, and above it the value
// divided by 1000 until it drops below that bound, with the suffix of the scale (K, M, G, ...).
// Separators are fixed: "," for thousands, "." for decimals.
class BigNumberFormatter {
 public:
  static constexpr std::string_view suffixes = "KMGTPEZYRQ";
  struct Args {
    int32_t bigNumberPrecision = 0;  // significant digits kept above the bound; 0 = integer part
    double bigNumberMinValue = 1000;
    template <class V>
    void Reflect(V& v) {
      v("bigNumberPrecision", bigNumberPrecision);
      v("bigNumberMinValue", bigNumberMinValue);
    }
  };
  static std::string FormatNumber(double number, const Args& def);
  // The same, written over `out` (whose capacity is reused).
  static void FormatNumber(double number, const Args& def, std::string& out);
  // Plain decimal with no separators, written over `out`.
  static void FormatInteger(int64_t number, std::string& out);
};

class BigNumberFormatterDef : public eng::Asset {
 public:
  bool useBigNumberFormatter = true;
  BigNumberFormatter::Args args;
  template <class V>
  void Reflect(V& v) {
    v("useBigNumberFormatter", useBigNumberFormatter);
    v("args", args);
  }
};

}  // namespace Ovix::MoxaToolkit

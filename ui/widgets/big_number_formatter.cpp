#include "ui/widgets/big_number_formatter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Ovix::MoxaToolkit {

namespace {

// A non-negative decimal value as digits d1 d2 ... dn (no leading zero) times 10^(exp - n):
// the decimal point sits after `exp` digits. Exact for the shortest text that reads back as the
// double, so dividing by 1000 and cutting digits behave as in decimal arithmetic.
struct Decimal {
  std::array<char, 40> digits{};
  int count = 0;  // 0 = the value zero
  int exp = 0;

  static Decimal From(double v) {
    Decimal d;
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    const char* p = buf.data();
    const char* end = res.ptr;
    int mantissaDigits = 0;
    for (; p < end && *p != 'e'; ++p) {
      if (*p < '0' || *p > '9') continue;
      if (d.count < static_cast<int>(d.digits.size())) d.digits[d.count++] = *p;
      ++mantissaDigits;
    }
    int e10 = p < end ? std::atoi(p + 1) : 0;  // value = m.mmm * 10^e10
    d.exp = e10 + 1;
    d.Trim();
    return d;
  }
  void Trim() {
    while (count > 0 && digits[count - 1] == '0') --count;
    int lead = 0;
    while (lead < count && digits[lead] == '0') ++lead;
    if (lead) {
      for (int i = lead; i < count; ++i) digits[i - lead] = digits[i];
      count -= lead;
      exp -= lead;
    }
    if (count == 0) exp = 0;
  }
  // Keeps only digits before position `keep` (counted from the first digit): truncation.
  void CutAt(int keep) {
    if (keep <= 0) {
      count = 0;
      exp = 0;
    } else if (keep < count) {
      count = keep;
    }
    Trim();
  }
  // Rounds half away from zero at `decimals` digits after the point.
  void RoundAt(int decimals) {
    int keep = exp + decimals;
    if (keep >= count) return;
    if (keep < 0) {
      count = 0;
      exp = 0;
      return;
    }
    bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
      int i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        for (int k = count; k > 0; --k) digits[k] = digits[k - 1];
        digits[0] = '1';
        ++count;
        ++exp;
      }
    }
    Trim();
  }
  double Value() const {
    if (count == 0) return 0.0;
    std::array<char, 64> buf{};
    int n = 0;
    for (int i = 0; i < count; ++i) buf[n++] = digits[i];
    buf[n++] = 'e';
    auto res = std::to_chars(buf.data() + n, buf.data() + buf.size(), exp - count);
    double v = 0.0;
    std::from_chars(buf.data(), res.ptr, v);
    return v;
  }
  // Writes "#,0" plus up to `decimals` decimals (trailing zeros dropped).
  void Write(bool negative, int decimals, std::string& out) const {
    if (negative && count > 0) out += '-';
    int intDigits = exp > 0 ? exp : 0;
    if (intDigits == 0) out += '0';
    for (int i = 0; i < intDigits; ++i) {
      out += i < count ? digits[i] : '0';
      int left = intDigits - 1 - i;
      if (left > 0 && left % 3 == 0) out += ',';
    }
    int fracStart = static_cast<int>(out.size());
    bool any = false;
    for (int k = 0; k < decimals; ++k) {
      int i = exp + k;  // index of the k-th decimal digit
      char c = (i >= 0 && i < count) ? digits[i] : '0';
      if (!any) {
        out += '.';
        any = true;
      }
      out += c;
    }
    if (any) {
      while (!out.empty() && out.back() == '0') out.pop_back();
      if (static_cast<int>(out.size()) == fracStart + 1) out.pop_back();  // only the point left
    }
  }
};

}  // namespace

std::string BigNumberFormatter::FormatNumber(double number, const Args& def) {
  std::string out;
  FormatNumber(number, def, out);
  return out;
}

void BigNumberFormatter::FormatNumber(double number, const Args& def, std::string& out) {
  out.clear();
  if (!std::isfinite(number)) {
    out += '?';
    return;
  }
  const int p = def.bigNumberPrecision;
  const double m = def.bigNumberMinValue;
  const int decimals = p > 0 ? p : 0;
  if (number < m) {
    Decimal d = Decimal::From(std::fabs(number));
    if (p == 0) d.CutAt(d.exp);
    d.RoundAt(decimals);
    d.Write(number < 0, decimals, out);
    return;
  }
  Decimal d = Decimal::From(std::fabs(number));
  const bool negative = number < 0;  // only with a bound at or below zero
  int scale = 0;
  // A bound at or below zero never stops the division: past the last suffix the scale is "?"
  // whatever follows, so the loop ends there.
  while ((negative ? -d.Value() : d.Value()) >= m && scale <= static_cast<int>(suffixes.size())) {
    d.exp -= 3;
    ++scale;
  }
  if (p > 0)
    d.CutAt(p);  // p significant digits
  else
    d.CutAt(d.exp);  // the integer part
  d.RoundAt(decimals);
  d.Write(negative, decimals, out);
  if (scale >= 1 && scale <= static_cast<int>(suffixes.size()))
    out += suffixes[static_cast<size_t>(scale - 1)];
  else if (scale > static_cast<int>(suffixes.size()))
    out += '?';
}

void BigNumberFormatter::FormatInteger(int64_t number, std::string& out) {
  out.clear();
  std::array<char, 24> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), number);
  out.append(buf.data(), res.ptr);
}

}  // namespace Ovix::MoxaToolkit

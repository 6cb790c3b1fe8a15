#pragma once
#include <cstdint>
#include <utility>

namespace Ovix::MoxaToolkit::Inventory {

// An amount of one kind of thing: a reward, a cost or a stock.
template <class T>
class TransactionUnit {
 public:
  using Identifier = T;

  T type{};
  int64_t count = 0;

  TransactionUnit() = default;
  TransactionUnit(T type, int64_t count) : type(std::move(type)), count(count) {}

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("count", count);
  }
};

}  // namespace Ovix::MoxaToolkit::Inventory

#pragma once
#include <cstdint>
#include <limits>

#include "toolkit/core/serializable_dictionary.h"
#include "toolkit/inventory/transaction_unit.h"
#include "toolkit/inventory/transaction_unit_list.h"

namespace Ovix::MoxaToolkit::Inventory {

// Counts stop at the ends of their range instead of wrapping: a reward on top of a huge saved
// count must not turn it negative.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
inline int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Counts per identifier, stored as the dictionary's parallel `keys`/`values`. It neither writes
// the file nor raises events: its callers do both. Counts may go negative: nothing refuses a
// negative amount. Sums saturate.
template <class T>
class Inventory : public SerializableDictionary<T, int64_t> {
  using Base = SerializableDictionary<T, int64_t>;

 public:
  int64_t GetCount(const T& type) const {
    const int64_t* c = Base::Find(type);
    return c ? *c : 0;
  }

  void AddReward(const TransactionUnit<T>& tu) { AddReward(tu.type, tu.count); }
  void AddReward(const T& tuType, int64_t count) {
    if (int64_t* c = Base::Find(tuType))
      *c = SaturatingAdd(*c, count);
    else
      Base::Set(tuType, count);
  }
  // U is any transaction unit of T; applied in list order.
  template <class U>
  void AddRewards(const TransactionUnitList<U>& rewards) {
    for (const auto& tu : rewards.content) AddReward(tu.type, tu.count);
  }

  void SetCount(const T& type, int64_t count) { Base::Set(type, count); }

  // A zero cost is always affordable, even for an identifier never stored.
  bool HasCost(const TransactionUnit<T>& tu) const {
    if (tu.count == 0) return true;
    const int64_t* c = Base::Find(tu.type);
    return c && *c >= tu.count;
  }
  bool PayCost(const TransactionUnit<T>& tu) {
    if (tu.count == 0) return true;
    if (!HasCost(tu)) return false;
    int64_t* c = Base::Find(tu.type);
    *c = SaturatingSub(*c, tu.count);
    return true;
  }
};

}  // namespace Ovix::MoxaToolkit::Inventory

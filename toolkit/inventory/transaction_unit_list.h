#pragma once
#include <vector>

namespace Ovix::MoxaToolkit::Inventory {

// A list of transaction units (T is a TransactionUnit or a subclass): a reward or a cost made
// of several kinds of things.
template <class T>
class TransactionUnitList {
 public:
  std::vector<T> content;

  template <class V>
  void Reflect(V& v) {
    v("content", content);
  }
};

}  // namespace Ovix::MoxaToolkit::Inventory

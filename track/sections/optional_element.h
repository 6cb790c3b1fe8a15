#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/random/random_pool_element.h"
#include "toolkit/random/seeded_random.h"

// A place where some of several alternatives, or none, is shown: a count is drawn from
// countToChoosePool, then that many distinct entries of instancePool (an entry without an
// object shows nothing).
class OptionalElement : public eng::Behaviour {
 public:
  struct ElementPoolElem : Ovix::MoxaToolkit::RandomPoolElement<eng::ObjectRef<eng::GameObject>> {};
  struct CountPoolElem : Ovix::MoxaToolkit::RandomPoolElement<int32_t> {};

  std::vector<ElementPoolElem> instancePool;
  std::vector<CountPoolElem> countToChoosePool;

  // Every optional element under root, inactive ones included, in hierarchy order.
  static void CheckChildrenAppearance(eng::Transform& root, Ovix::MoxaToolkit::SeededRandom& random);
  void CheckAppearance(Ovix::MoxaToolkit::SeededRandom& random);
  // Design-time check of an edited element: an empty pool gets itself and "nothing", an empty
  // count pool one count of 1; each is logged as an error.
  void OnValidate();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("instancePool", instancePool);
    v("countToChoosePool", countToChoosePool);
  }
};

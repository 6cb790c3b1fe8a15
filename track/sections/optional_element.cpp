/*
 * Hides the objects an element lists, then shows a weighted random selection of them. One
 * generator runs through the elements under a root in turn, so the draws made by one element
 * change what the next ones get.
 */
#include "track/sections/optional_element.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/random/random_pool_utils.h"

using Ovix::MoxaToolkit::RandomPoolUtils;
using Ovix::MoxaToolkit::SeededRandom;

void OptionalElement::CheckChildrenAppearance(eng::Transform& root, SeededRandom& random) {
  for (OptionalElement* e : root.gameObject().GetComponentsInChildren<OptionalElement>(true))
    e->CheckAppearance(random);
}

void OptionalElement::CheckAppearance(SeededRandom& random) {
  if (instancePool.empty()) return;
  for (auto& entry : instancePool)
    if (eng::GameObject* go = entry.element.get()) go->SetActive(false);
  const int32_t n = RandomPoolUtils::DrawElementFromPool(random, countToChoosePool);
  // Drawing from a copy lets a picked entry be erased, so it can't come up twice, while
  // instancePool stays whole.
  std::vector<ElementPoolElem> pool = instancePool;
  // A count of 3 over two entries becomes 2; zero or less shows nothing.
  const int32_t picks = std::min<int32_t>(n, static_cast<int32_t>(pool.size()));
  for (int32_t i = 0; i < picks; ++i) {
    const ElementPoolElem* drawn = RandomPoolUtils::DrawRawElementFromPool(random, pool);
    if (!drawn) break;  // only non-positive weights left
    // Read before the erase, which invalidates drawn.
    eng::GameObject* go = drawn->element.get();
    pool.erase(pool.begin() + (drawn - pool.data()));
    if (go) go->SetActive(true);
  }
}

void OptionalElement::OnValidate() {
  if (instancePool.empty()) {
    eng::Debug::LogError("Optional Element '" + gameObject().name() + "' had empty pool", this);
    ElementPoolElem self, nothing;
    self.element.Reset(&gameObject());
    instancePool = {self, nothing};
  }
  if (countToChoosePool.empty()) {
    eng::Debug::LogError("Optional Element '" + gameObject().name() + "' had empty pool", this);
    CountPoolElem one;
    one.element = 1;
    countToChoosePool = {one};
  }
}

#include "toolkit/random/random_pool_utils.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/random/random_pool_element.h"
#include "toolkit/random/seeded_random.h"

namespace {

using Ovix::MoxaToolkit::RandomPoolElement;
using Ovix::MoxaToolkit::RandomPoolUtils;
using Ovix::MoxaToolkit::SeededRandom;

struct Elem : RandomPoolElement<int> {};

Elem E(int element, int weight) {
  Elem e;
  e.element = element;
  e.weight = weight;
  return e;
}

// Frequencies over many draws of a fixed seed, against the rule: r uniform in [0, total], the
// first positive entry reached by the running sum wins, so entry 1 has (w1 + 1) / (total + 1).
TEST(RandomPoolUtilsTest, DrawProbabilitiesFollowTheRunningSum) {
  struct Case {
    std::vector<Elem> pool;
    std::vector<double> expected;  // per entry
  };
  const std::vector<Case> cases = {
      {{E(1, 1), E(2, 1)}, {2.0 / 3.0, 1.0 / 3.0}},
      {{E(1, 0), E(2, 5)}, {0.0, 1.0}},
      {{E(1, 3), E(2, 1), E(3, 6)}, {4.0 / 11.0, 1.0 / 11.0, 6.0 / 11.0}},
      // A non-positive weight is skipped but still counts in the total (here 3).
      {{E(1, 2), E(2, -1), E(3, 2)}, {3.0 / 4.0, 0.0, 1.0 / 4.0}},
  };
  const int n = 60000;
  for (size_t c = 0; c < cases.size(); ++c) {
    SeededRandom r(static_cast<int32_t>(1000 + c));
    std::vector<int> counts(cases[c].pool.size(), 0);
    for (int i = 0; i < n; ++i) {
      const Elem* e = RandomPoolUtils::DrawRawElementFromPool(r, cases[c].pool);
      ASSERT_NE(e, nullptr);
      ++counts[static_cast<size_t>(e - cases[c].pool.data())];
    }
    for (size_t k = 0; k < counts.size(); ++k)
      EXPECT_NEAR(counts[k] / static_cast<double>(n), cases[c].expected[k], 0.01) << "case " << c << " entry " << k;
  }
}

TEST(RandomPoolUtilsTest, EveryDrawnValueIsReachedExactlyAsTheRuleSays) {
  // With total 3 the draw Next(0, 4) takes each r in 0..3; map each to its entry.
  std::vector<Elem> pool{E(7, 1), E(8, 2)};
  SeededRandom r(5), mirror(5);
  for (int i = 0; i < 200; ++i) {
    const int rr = mirror.Next(0, 4);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, pool), rr <= 1 ? 7 : 8);
  }
}

TEST(RandomPoolUtilsTest, EmptyOrZeroPoolsGiveTheEmptyValue) {
  SeededRandom r(1);
  std::vector<Elem> empty;
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, empty), 0);
  EXPECT_EQ(RandomPoolUtils::DrawRawElementFromPool(r, empty), nullptr);
  std::vector<Elem> zeros{E(4, 0), E(5, 0)};
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, zeros), 0);
  // A negative sum has no range: the first positive entry is taken.
  std::vector<Elem> negative{E(4, -9), E(5, 2)};
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, negative), 5);
}

struct ObjElem : RandomPoolElement<const char*> {};

TEST(RandomPoolUtilsTest, PoolsOfPointersSkipMissingEntries) {
  auto a = std::make_unique<ObjElem>();
  a->element = "a";
  a->weight = 4;
  std::vector<ObjElem*> pool{nullptr, a.get(), nullptr};
  SeededRandom r(2);
  for (int i = 0; i < 50; ++i) EXPECT_STREQ(RandomPoolUtils::DrawElementFromPool(r, pool), "a");
  std::vector<ObjElem*> none{nullptr};
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, none), nullptr);
}

TEST(RandomPoolUtilsTest, SameSeedSamePicks) {
  std::vector<Elem> pool{E(1, 5), E(2, 1), E(3, 9), E(4, 2)};
  SeededRandom a(77), b(77);
  for (int i = 0; i < 500; ++i)
    ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(a, pool), RandomPoolUtils::DrawElementFromPool(b, pool));
}

}  // namespace

/*
 * Tests the global random helpers: repeatability from the world seed, inclusive bounds, and list
 * operations. Draws go through the generator of the current world, so a test creates a seeded
 * world before drawing.
 */
#include "toolkit/random/moxa_random.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using Ovix::MoxaToolkit::MoxaRandom;

eng::WorldConfig Seeded(uint32_t seed) {
  eng::WorldConfig c;
  c.seed = seed;
  return c;
}

std::vector<float> Draws() {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) out.push_back(MoxaRandom::MinMax(0.0f, 10.0f));
  return out;
}

TEST(MoxaRandomTest, TheWorldSeedMakesTheGlobalGeneratorRepeatable) {
  std::vector<float> first, second, other;
  {
    // Each world gets its own scope, so its generator is gone before the next world starts from
    // its seed.
    eng::World w(Seeded(5));
    first = Draws();
  }
  {
    eng::World w(Seeded(5));
    second = Draws();
  }
  {
    eng::World w(Seeded(6));
    other = Draws();
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(MoxaRandomTest, IntRangesIncludeBothEnds) {
  eng::World w(Seeded(9));
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int v = MoxaRandom::MinMax(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  // All five values from -2 to 2 must turn up, which shows that both ends can be drawn.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(MoxaRandom::MinMax(4, 4), 4);
  EXPECT_EQ(MoxaRandom::ListIndex(0), 0);
  EXPECT_EQ(MoxaRandom::ListIndex(1), 0);
  // An upper bound of INT32_MAX takes the separate 64-bit path, because max + 1 would overflow;
  // the width here is 2.
  for (int i = 0; i < 100; ++i) {
    const int v = MoxaRandom::MinMax(INT32_MAX - 1, INT32_MAX);
    ASSERT_GE(v, INT32_MAX - 1);
  }
  std::vector<int> list{1, 2, 3};
  for (int i = 0; i < 50; ++i) {
    const int idx = MoxaRandom::ListIndex(list);
    ASSERT_GE(idx, 0);
    ASSERT_LT(idx, 3);
  }
}

TEST(MoxaRandomTest, FloatRangesAndListHelpers) {
  eng::World w(Seeded(10));
  for (int i = 0; i < 500; ++i) {
    const float v = MoxaRandom::MinMax(eng::Vector2(1.5f, 2.5f));
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 2.5f);
    const float u = MoxaRandom::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  std::vector<int> list{1, 2, 3, 4, 5};
  MoxaRandom::Shuffle(list);
  std::multiset<int> s(list.begin(), list.end());
  EXPECT_EQ(s, (std::multiset<int>{1, 2, 3, 4, 5}));
  const int taken = MoxaRandom::TakeListElem(list);
  EXPECT_EQ(list.size(), 4u);
  // The values are distinct, so no equal element can remain once the drawn one is removed.
  EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);
  std::vector<int> empty;
  EXPECT_THROW(MoxaRandom::ListElem(empty), std::out_of_range);
}

}  // namespace

/*
 * Pins the exact output of the seeded generator and of the helpers that draw from it. Literal
 * tables fix the raw draws, and the helper tests then work out their expected values by hand from
 * those same draws, mostly the first draw of seed 0, 1559595546. Several tests run two generators
 * from one seed side by side: if one call draws more or fewer numbers than expected, the next
 * comparison fails. Saving and restoring the state is checked in the same way.
 */
#include "toolkit/random/seeded_random.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/random/random_extensions.h"

namespace {

using Ovix::MoxaToolkit::RandomExtensions;
using Ovix::MoxaToolkit::RandomState;
using Ovix::MoxaToolkit::SeededRandom;

// The generator's output is a contract: levels are rebuilt from seeds, on every platform.
// These draws must never change.
TEST(SeededRandomTest, DrawsMatchTheFixedTable) {
  struct Row {
    int32_t seed;
    std::vector<int32_t> draws;
  };
  // Seeds 0 and INT32_MAX differ only in the third and sixth draws here, so rows cut to two draws
  // could not tell them apart.
  const std::vector<Row> table = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},
      {123456789, {1091672793, 381850644, 1335622286, 865414785, 1968738143, 1473299219}},
      // Negative seeds use their magnitude; INT32_MIN is taken as INT32_MAX.
      {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
      {INT32_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
      {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
  };
  for (const auto& row : table) {
    SeededRandom r(row.seed);
    for (size_t i = 0; i < row.draws.size(); ++i)
      EXPECT_EQ(r.Next(), row.draws[i]) << "seed " << row.seed << " draw " << i;
  }
}

TEST(SeededRandomTest, DerivedDrawsMatchTheFixedTable) {
  SeededRandom d(0);
  EXPECT_DOUBLE_EQ(d.NextDouble(), 1559595546.0 / 2147483647.0);
  SeededRandom r(42);
  // Bounded draws scale the raw draw instead of taking a remainder: 1434747710 / (2^31-1) is about
  // 0.668, times 100 gives 66, while a remainder would give 10.
  const int32_t expected[] = {66, 14, 12, 52, 16, 26, 72, 51};
  for (int32_t e : expected) EXPECT_EQ(r.Next(0, 100), e);
  // Next(max) is Next(0, max); a range wider than 2^31-1 takes two draws and stays in range.
  SeededRandom a(7), b(7);
  // Both generators advance together, so a form that used a different number of draws would break
  // the later rounds too.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(37), b.Next(0, 37));
  SeededRandom wide(5);
  for (int i = 0; i < 1000; ++i) {
    int32_t v = wide.Next(INT32_MIN, INT32_MAX);
    // Only the upper bound needs a check, since no int32_t lies below INT32_MIN.
    EXPECT_LT(v, INT32_MAX);
  }
}

TEST(SeededRandomTest, RangesStayInsideTheirBounds) {
  SeededRandom r(99);
  for (int i = 0; i < 20000; ++i) {
    const int32_t n = r.Next();
    // ASSERT stops at the first bad draw instead of reporting up to 20000 of them.
    ASSERT_GE(n, 0);
    ASSERT_LT(n, SeededRandom::kMax);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const int32_t m = r.Next(-3, 4);
    ASSERT_GE(m, -3);
    ASSERT_LT(m, 4);
  }
  // Empty or reversed ranges give their lower bound and draw nothing.
  SeededRandom a(3), b(3);
  EXPECT_EQ(a.Next(5, 5), 5);
  EXPECT_EQ(a.Next(9, 2), 9);
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(-4), 0);
  // b has made no draw yet, so equality here shows that none of the four calls above moved a's
  // cursors.
  EXPECT_EQ(a.Next(), b.Next());
}

TEST(SeededRandomTest, SaveAndRestoreContinueTheSequence) {
  SeededRandom g(2024);
  // After 77 draws inext stands at 22 and inextp at 43, both having wrapped once.
  for (int i = 0; i < 77; ++i) g.Next();  // cursors past the wrap of 55
  RandomState st = RandomExtensions::Save(g);
  // 56 array slots and two cursors make 58 values of four bytes, 232 in all.
  EXPECT_EQ(st.State.size(), 58u * 4u);
  SeededRandom copy = RandomExtensions::Restore(st);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(copy.Next(), g.Next()) << i;
  EXPECT_EQ(copy.state(), g.state());

  RandomState bad = st;
  bad.State.pop_back();
  EXPECT_THROW(RandomExtensions::Restore(bad), std::invalid_argument);
  RandomState badCursor = st;
  // Index 224 is the first byte after the 56 slots, so this damages a cursor: with 200 in it, it
  // can no longer point into the array.
  badCursor.State[56 * 4] = 200;
  EXPECT_THROW(RandomExtensions::Restore(badCursor), std::invalid_argument);
}

TEST(RandomExtensionsTest, IntMinMaxIncludesBothBoundsInEitherOrder) {
  SeededRandom r(11);
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) {
    // The bounds are passed high first on purpose; the result must still cover 2 to 5.
    const int32_t v = RandomExtensions::MinMax(r, 5, 2);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4, 5}));
  // Equal bounds return at once, without drawing.
  SeededRandom a(11), b(11);
  EXPECT_EQ(RandomExtensions::MinMax(a, 3, 3), 3);
  EXPECT_EQ(a.Next(), b.Next());
  // lo + Next() mod (hi - lo + 1)
  SeededRandom c(0);
  // 1559595546 mod 11 is 3, so the result is 13.
  EXPECT_EQ(RandomExtensions::MinMax(c, 10, 20), 10 + 1559595546 % 11);
  SeededRandom full(1);
  // The full range holds 2^32 values, a count that wraps to 0 in 32 bits, so it needs wider
  // arithmetic. The remainder then leaves the draw unchanged, giving -1613471930.
  EXPECT_EQ(RandomExtensions::MinMax(full, INT32_MIN, INT32_MAX), static_cast<int32_t>(INT32_MIN + int64_t{534011718}));
}

TEST(RandomExtensionsTest, FloatMinMaxBoolAndListIndex) {
  SeededRandom r(0);
  const double first = 1559595546.0 / 2147483647.0;
  // The first draw is about 0.726 of the range, so the result is about 3.45.
  EXPECT_FLOAT_EQ(RandomExtensions::MinMax(r, 2.0f, 4.0f), static_cast<float>(2.0 * first + 2.0));
  SeededRandom b(0);
  EXPECT_TRUE(RandomExtensions::Bool(b));  // 0.726 >= 0.5
  SeededRandom l(0);
  std::vector<int> list(7);
  // 1559595546 mod 7 is 5, a valid index into the seven elements.
  EXPECT_EQ(RandomExtensions::ListIndex(l, list), 1559595546 % 7);
}

TEST(RandomExtensionsTest, TakeListElemRemovesWhatItReturns) {
  SeededRandom r(8);
  std::vector<int> list{10, 20, 30, 40};
  std::vector<int> taken;
  while (!list.empty()) {
    const size_t before = list.size();
    const int v = RandomExtensions::TakeListElem(r, list);
    EXPECT_EQ(list.size(), before - 1);
    // The values are distinct, so a count of 0 proves that the returned element itself was
    // removed.
    EXPECT_EQ(std::count(list.begin(), list.end(), v), 0);
    taken.push_back(v);
  }
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{10, 20, 30, 40}));
  // The loop has emptied the list, and picking from an empty list must throw.
  EXPECT_THROW(RandomExtensions::TakeListElem(r, list), std::out_of_range);
  EXPECT_THROW(RandomExtensions::ListElem(r, list), std::out_of_range);
}

TEST(RandomExtensionsTest, ShuffleIsAPinnedPermutation) {
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  SeededRandom r(42);
  RandomExtensions::Shuffle(r, list);
  // Fisher–Yates from the end with Next(n): pinned so a content change of order is noticed.
  SeededRandom replay(42);
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  // With seed 42 the first Next(10) gives 6 and swaps slots 6 and 9, so 6 ends up last; Next(9)
  // then gives 1, which lands in slot 8.
  for (int n = 10; n > 1; --n)
    std::swap(expected[static_cast<size_t>(replay.Next(n))], expected[static_cast<size_t>(n - 1)]);
  EXPECT_EQ(list, expected);
  // The replay uses the same generator as Shuffle and would follow a change in its draws; the
  // literal list would not.
  EXPECT_EQ(list, (std::vector<int>{9, 0, 4, 2, 5, 7, 3, 8, 1, 6}));
  std::vector<int> one{1}, none;
  SeededRandom a(1), b(1);
  RandomExtensions::Shuffle(a, one);
  RandomExtensions::Shuffle(a, none);
  EXPECT_EQ(a.Next(), b.Next());  // nothing drawn for lists of 0 or 1
}

TEST(RandomExtensionsTest, SameSeedSameDraws) {
  // Results of different types are widened to int64_t so that one vector can compare the whole
  // run; the float loses its fraction.
  auto run = [](int32_t seed) {
    SeededRandom r(seed);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int64_t> out;
    RandomExtensions::Shuffle(r, list);
    out.insert(out.end(), list.begin(), list.end());
    out.push_back(RandomExtensions::MinMax(r, -5, 5));
    out.push_back(RandomExtensions::Bool(r));
    out.push_back(RandomExtensions::TakeListElem(r, list));
    out.push_back(static_cast<int64_t>(RandomExtensions::MinMax(r, 0.0f, 1000.0f)));
    return out;
  };
  EXPECT_EQ(run(31337), run(31337));
  EXPECT_NE(run(31337), run(31338));
}

}  // namespace

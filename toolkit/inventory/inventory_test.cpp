/*
 * Pins down how the inventory counts, pays, compares identifiers and is stored as JSON. The tests
 * start from an empty inventory, change it through rewards, payments or direct sets, and read the
 * counts back, so an expectation depends on the calls made before it. Negative amounts, the ends
 * of the int64_t range and missing entries have their expected results fixed here.
 */
#include "toolkit/inventory/inventory.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "engine/serial/json_io.h"
#include "toolkit/inventory/tu_type_str_id.h"

namespace {

using namespace Ovix::MoxaToolkit::Inventory;

enum class Cat : int32_t { COIN = 0, UPGRADE = 20 };
using Id = TUTypeStrId<Cat>;
using Inv = Inventory<Id>;
using TU = TransactionUnit<Id>;

const Id kCoin{Cat::COIN, ""};

TEST(InventoryTest, CountsAreCreatedByRewardsAndOnlyLoweredByPayments) {
  Inv inv;
  EXPECT_EQ(inv.GetCount(kCoin), 0);
  EXPECT_EQ(inv.Count(), 0u);  // reading creates nothing
  inv.AddReward(TU(kCoin, 30));
  inv.AddReward(kCoin, -5);  // a negative amount lowers the entry
  EXPECT_EQ(inv.GetCount(kCoin), 25);
  TransactionUnitList<TU> rewards;
  rewards.content = {TU(kCoin, 5), TU(Id(Cat::UPGRADE, "speed"), 2)};
  // A list adds to what is stored: 25 coins and 5 more make 30.
  inv.AddRewards(rewards);
  EXPECT_EQ(inv.GetCount(kCoin), 30);
  inv.SetCount(Id(Cat::UPGRADE, "fuel"), 7);
  EXPECT_EQ(inv.GetCount(Id(Cat::UPGRADE, "fuel")), 7);
}

TEST(InventoryTest, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  Inv inv;
  inv.SetCount(kCoin, kMax - 1);
  inv.AddReward(kCoin, 100);
  EXPECT_EQ(inv.GetCount(kCoin), kMax);
  // What was cut off at the limit is not remembered: kMax - 1 plus 100 became kMax, so taking 1
  // away gives kMax - 1.
  inv.AddReward(kCoin, -1);
  EXPECT_EQ(inv.GetCount(kCoin), kMax - 1);
  EXPECT_TRUE(inv.PayCost(TU(kCoin, -100)));  // a negative cost pays out, up to the limit
  EXPECT_EQ(inv.GetCount(kCoin), kMax);
  inv.SetCount(kCoin, kMin + 1);
  inv.AddReward(kCoin, -100);
  EXPECT_EQ(inv.GetCount(kCoin), kMin);
}

TEST(InventoryTest, CostRules) {
  struct Case {
    const char* what;
    int64_t stored;  // -1: no entry
    int64_t cost;
    bool has, paid;
    int64_t after;  // -1: still no entry
  };
  const Case cases[] = {
      {"zero cost, no entry", -1, 0, true, true, -1},
      {"zero cost, entry", 4, 0, true, true, 4},
      {"no entry", -1, 1, false, false, -1},
      {"more than stored", 10, 11, false, false, 10},
      {"exactly what is stored", 10, 10, true, true, 0},
      {"less than stored", 10, 3, true, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Inv inv;
    // Rows with -1 skip SetCount and so start without an entry, which differs from an entry
    // holding 0.
    if (c.stored >= 0) inv.SetCount(kCoin, c.stored);
    // Asked before paying, since a successful payment changes the count this answer depends on.
    EXPECT_EQ(inv.HasCost(TU(kCoin, c.cost)), c.has);
    EXPECT_EQ(inv.PayCost(TU(kCoin, c.cost)), c.paid);
    // Paying 10 out of 10 leaves an entry that holds 0; a zero cost or a refused payment creates
    // none.
    EXPECT_EQ(inv.ContainsKey(kCoin), c.after >= 0);
    if (c.after >= 0) {
      EXPECT_EQ(inv.GetCount(kCoin), c.after);
    }
  }
}

TEST(InventoryTest, IdentifiersAreEqualByValue) {
  Inv inv;
  inv.AddReward(Id(Cat::UPGRADE, "speed"), 3);
  const Id fresh(Cat::UPGRADE, std::string("spe") + "ed");
  EXPECT_EQ(inv.GetCount(fresh), 3);                      // a new instance finds the entry
  EXPECT_EQ(inv.GetCount(Id(Cat::COIN, "speed")), 0);     // same id, other category
  EXPECT_EQ(inv.GetCount(Id(Cat::UPGRADE, "Speed")), 0);  // ordinal comparison
  EXPECT_TRUE(fresh == Id(Cat::UPGRADE, "speed"));
  EXPECT_TRUE(fresh != Id(Cat::UPGRADE, ""));
  // Equal identifiers must hash alike, or a hash lookup would miss the entry.
  EXPECT_EQ(fresh.GetHashCode(), Id(Cat::UPGRADE, "speed").GetHashCode());
  std::unordered_set<Id> set{Id(Cat::COIN, "x"), Id(Cat::UPGRADE, "x")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(InventoryTest, StoredAsParallelListsInFirstInsertionOrder) {
  Inv inv;
  inv.AddReward(kCoin, 100);
  inv.SetCount(Id(Cat::UPGRADE, "speed"), 1);
  inv.AddReward(kCoin, 1);  // an update keeps the entry's place
  // Categories are written as their numbers, and 100 + 1 gives 101 in the first place.
  EXPECT_EQ(eng::ToJson(inv).dump(), R"({"keys":[{"type":0,"id":""},{"type":20,"id":"speed"}],"values":[101,1]})");
}

}  // namespace

/*
 * Drives the customization controller over a real saved record in a temporary directory, using
 * three items that differ in price and availability. Session wires the controller's delegates to
 * that record and notes what gets applied and raised, so a test can compare events, coins and
 * record after each call. The first test opens a second session on the same directory to read back
 * what was flushed. The last one leaves the controller out and loads definitions from JSON to
 * check the price bounds.
 */
#include "profile/customization/customizable_controller.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "profile/saved_data/player_skin_data.h"

namespace {

struct ItemDef : CustomizableDef {};

// One session on a data directory: a real saved record and a controller over three items, the
// first free and available (the default).
struct Session {
  // The world is made in the initialiser list, so it exists before the body creates the saved-data
  // object.
  explicit Session(const std::filesystem::path& dir)
      : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.string()})) {
    saved = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    const char* names[] = {"base", "red", "gold"};
    // With the flags below: "base" is owned from the start, "red" must be bought for 150, and
    // "gold" is free yet not owned, because it is not available.
    const int64_t prices[] = {0, 150, 0};
    const bool unlocked[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
      auto d = std::make_unique<ItemDef>();
      d->set_name(names[i]);
      d->purchaseCost = prices[i];
      d->unlocked = unlocked[i];
      defs.push_back(std::move(d));
    }
    // The delegates and the listeners below capture this, so a session has to stay where it was
    // built.
    controller = std::make_unique<Controller>(
        saved,
        [this] {
          Controller::DefList out;
          for (auto& d : defs) out.push_back(d.get());
          return out;
        },
        [](SavedData& s) -> CustomizablesDataBase<PlayerSkinData>& { return s.playerSkins; },
        [this](ItemDef* d) { applied.push_back(d->name()); },
        [this](const SavedDataTU& cost) { return saved->SavedData().inventory.PayCost(cost); });
    controller->onPurchased.Add([this](ItemDef*) { ++purchased; });
    controller->onChanged.Add([this] { ++changed; });
  }
  using Controller = CustomizableController<ItemDef, PlayerSkinData>;
  ItemDef& def(int i) { return *defs[static_cast<size_t>(i)]; }
  PlayerSkinsData& record() { return saved->SavedData().playerSkins; }
  int64_t coins() { return saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY); }
  void setCoins(int64_t c) { saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, c); }

  // Members are destroyed bottom up: the controller goes before the definitions it points to, and
  // the world goes last.
  std::unique_ptr<eng::World> world;
  SavedDataController* saved = nullptr;
  std::vector<std::unique_ptr<ItemDef>> defs;
  std::unique_ptr<Controller> controller;
  std::vector<std::string> applied;
  int purchased = 0;
  int changed = 0;
};

// The directory belongs to the fixture and outlives the sessions inside a test, which lets two of
// them share one save file.
struct CustomizableControllerTest : ::testing::Test {
  eng::testing::TempDir dir;
  eng::LogCapture log;
};

TEST_F(CustomizableControllerTest, FirstLaunchSelectsOwnsAndAppliesTheFirstItem) {
  Session s(dir.path());
  EXPECT_EQ(s.controller->GetCurrent(), &s.def(0));
  EXPECT_EQ(s.record().currentId, "base");
  // Only the default was touched: SetDefault asks for its record, and the other two items have
  // none yet.
  ASSERT_EQ(s.record().customizablesList.size(), 1u);
  EXPECT_TRUE(s.record().customizablesList[0].unlocked);
  EXPECT_EQ(s.applied, std::vector<std::string>{"base"});
  EXPECT_EQ(s.purchased, 0) << "the default is given, not bought";
  // The second session reads the file, so the first must have written its record by then.
  ASSERT_TRUE(s.saved->Flush());
  Session again(dir.path());
  EXPECT_EQ(again.controller->GetCurrent(), &again.def(0));
  EXPECT_TRUE(again.applied.empty()) << "a selection found in the record is not applied again";
}

TEST_F(CustomizableControllerTest, OwnershipFollowsPriceAvailabilityAndTheRecord) {
  Session s(dir.path());
  Session::Controller& c = *s.controller;
  EXPECT_TRUE(c.IsOwned(s.def(0))) << "free and available: owned without a flag";
  // IsOwned returned early for this item on price and availability, so it is this GetData call
  // that creates its record, with the flag still false.
  EXPECT_FALSE(c.GetData(s.def(0)).unlocked);
  EXPECT_FALSE(c.IsOwned(s.def(2))) << "free but not available";
  EXPECT_FALSE(c.IsOwned(s.def(1)));
  EXPECT_EQ(s.record().customizablesList.size(), 3u) << "each query made the item's record";
  // SetOwned checks neither price nor availability, so the unavailable item becomes owned through
  // its flag alone.
  c.SetOwned(s.def(2));
  EXPECT_TRUE(c.IsOwned("gold"));
  EXPECT_FALSE(c.IsOwned("nothing"));
  c.SetNotOwned(s.def(2));
  EXPECT_FALSE(c.IsOwned(s.def(2)));
  EXPECT_EQ(c.GetOwnedList(), Session::Controller::DefList{&s.def(0)});
}

TEST_F(CustomizableControllerTest, BuyingPaysOnceAndOnlyWhatTheCoinsAllow) {
  Session s(dir.path());
  Session::Controller& c = *s.controller;
  // One coin short of the price of 150.
  s.setCoins(149);
  EXPECT_FALSE(c.CanPurchase(s.def(1)));
  EXPECT_FALSE(c.Purchase(s.def(1)));
  EXPECT_EQ(s.coins(), 149);
  EXPECT_FALSE(c.IsOwned(s.def(1)));

  s.setCoins(150);
  EXPECT_TRUE(c.Purchase(s.def(1)));
  EXPECT_EQ(s.coins(), 0);
  EXPECT_TRUE(c.IsOwned(s.def(1)));
  EXPECT_EQ(s.purchased, 1);

  // Enough for the price three times over, so the refusal comes from the ownership check and not
  // from the coins.
  s.setCoins(500);
  EXPECT_FALSE(c.Purchase(s.def(1))) << "owned already: the price is not taken again";
  EXPECT_EQ(s.coins(), 500);
  EXPECT_EQ(s.purchased, 1);
}

TEST_F(CustomizableControllerTest, AnUnavailableItemIsSoldOnlyAfterAForcedUnlock) {
  Session s(dir.path());
  Session::Controller& c = *s.controller;
  // The price must not stay 0: a free item counts as owned once it is unlocked, and Purchase would
  // then return false. The controller reads the definition on each call, so the change takes
  // effect at once.
  s.def(2).purchaseCost = 40;
  s.setCoins(100);
  EXPECT_FALSE(c.Purchase(s.def(2)));
  EXPECT_EQ(s.coins(), 100);
  int unlocks = 0;
  // Adds 1 only if the event carries this very item; any other pointer leaves the count at 0.
  c.onForceUnlock.Add([&](ItemDef* d) { unlocks += d == &s.def(2); });
  c.ForceUnlock(s.def(2));
  EXPECT_EQ(unlocks, 1);
  EXPECT_TRUE(c.IsUnlocked(s.def(2)));
  EXPECT_TRUE(c.Purchase(s.def(2)));
  EXPECT_EQ(s.coins(), 60);
}

TEST_F(CustomizableControllerTest, AForcedItemOverridesTheSelectionUntilCleared) {
  Session s(dir.path());
  Session::Controller& c = *s.controller;
  c.SetCurrentValue(&s.def(1));
  // SetCurrentValue has already raised onChanged once, so the count restarts to cover the forced
  // values alone.
  s.changed = 0;
  c.SetForcedValue(&s.def(2));
  c.SetForcedValue(&s.def(2));
  EXPECT_EQ(s.changed, 2) << "raised even when the value is the same";
  EXPECT_EQ(c.GetCurrent(), &s.def(2));
  // The forced item is held outside the record, which is why clearing it brings "red" back.
  EXPECT_EQ(s.record().currentId, "red");
  c.SetForcedValue(nullptr);
  EXPECT_EQ(c.GetCurrent(), &s.def(1));
}

TEST_F(CustomizableControllerTest, ASelectionOfAnItemThatNoLongerExistsFallsBackOnceAndKeepsTheRest) {
  Session s(dir.path());
  // Written straight into the record, as if loaded from a save made when the item still existed.
  s.record().currentId = "retired";
  PlayerSkinData owned;
  owned.id = "red";
  owned.unlocked = true;
  s.record().customizablesList.push_back(owned);
  EXPECT_EQ(s.controller->GetCurrent(), &s.def(0));
  // The first call replaced the stale id with "base", so this one finds a selection and logs no
  // second warning.
  EXPECT_EQ(s.controller->GetCurrent(), &s.def(0));
  EXPECT_EQ(log.CountContaining("\"retired\" names no item"), 1);
  EXPECT_EQ(s.record().currentId, "base");
  // "red" costs 150, so only the saved flag can make it owned.
  EXPECT_TRUE(s.controller->IsOwned(s.def(1))) << "the other records are kept";
}

TEST_F(CustomizableControllerTest, PricesOutsideACoinCountAreRefusedWhenLoadedNamingTheFile) {
  eng::testing::TempDir content;
  struct Case {
    const char* file;
    const char* price;
    bool valid;
  } cases[] = {{"free", "0", true},
               {"top", "2147483647", true},
               {"negative", "-5", false},
               {"too_big", "2147483648", false},
               {"beyond_64_bits", "99999999999999999999", true /* refused by the reader, keeps 0 */}};
  // Prices are pasted in as text, so numbers too large for int64_t can reach the reader as well.
  for (const Case& c : cases) {
    std::ofstream(content.path() / (std::string(c.file) + ".json"))
        << R"({"type": "ItemDef", "unlocked": true, "purchaseCost": )" << c.price << "}";
  }
  eng::World world(eng::WorldConfig{.contentDir = content.str()});
  eng::AssetRegistry::Register<ItemDef>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case is judged on its own messages only.
    log.Clear();
    ItemDef* d = eng::Resources::Load<ItemDef>(c.file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PriceValid(), c.valid);
    const bool errored = log.Count(eng::LogType::Error) > 0;
    // An error is expected for three files. "beyond_64_bits" is among them although its price ends
    // up valid: the reader reports the number and purchaseCost keeps its initial 0.
    EXPECT_EQ(errored, std::string(c.price) != "0" && std::string(c.price) != "2147483647");
    if (errored) {
      EXPECT_TRUE(log.Contains(std::string(c.file) + ".json: /purchaseCost")) << "names the file and field";
    }
  }
}

}  // namespace

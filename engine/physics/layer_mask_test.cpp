/*
 * Checks the physics layer table, mask building and the JSON form of a mask, all without a world.
 * The reading cases parse a short text into a mask that already holds 7, then look at both the
 * errors the reader gathered and the final value. Starting from 7 tells a mask that was written
 * from one that was left alone.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "engine/physics/layer_mask_io.h"

using namespace eng;

TEST(LayerMask, NamedLayersMapBothWays) {
  const std::pair<const char*, int> table[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},        {"UI", 5},
      {"ground", 8},  {"player", 9},        {"obstacle", 10},      {"collectible", 11}, {"trigger", 12}};
  for (auto [name, layer] : table) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name) << layer;
  }
}

TEST(LayerMask, UnknownNamesAndLayersAreEmpty) {
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);  // names are case-sensitive
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // Layer 3 is in range but has no name, while -1 and 32 lie just outside 0 to 31.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMask, GetMaskSetsOneBitPerKnownName) {
  EXPECT_EQ(LayerMask::GetMask("ground"), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask("ground", "obstacle", std::string("player")), (1 << 8) | (1 << 9) | (1 << 10));
  EXPECT_EQ(LayerMask::GetMask("ground", "no such layer"), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST(LayerMask, ReadsIntegersNamesAndListsFromJson) {
  struct Case {
    const char* json;
    int expected;
  };
  // 4294967295 has all 32 bits set, so it is the same mask as -1; the list gives 256 | 16 = 272.
  const Case cases[] = {
      {"256", 256}, {"-1", -1}, {"4294967295", -1}, {"\"ground\"", 256}, {"[\"ground\", \"Water\"]", 256 | 16},
      {"[]", 0}};
  for (const auto& c : cases) {
    LayerMask m(7);
    CollectingReader r("level.json");
    JsonIO<LayerMask>::Read(m, Json::parse(c.json), r);
    EXPECT_TRUE(r.errors().empty()) << c.json;
    EXPECT_EQ(m.value, c.expected) << c.json;
  }
}

TEST(LayerMask, BadJsonIsReportedAndKeepsTheMask) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The path after the file name points at the bad element, so /1 is the second entry. The valid
  // "ground" before it must not reach the mask either: a list is taken whole or not at all.
  // 8589934592 is 2^33, too wide for 32 bits.
  const Case cases[] = {
      {"[\"ground\", \"grund\"]", "level.json: /1: unknown physics layer \"grund\""},
      {"\"grund\"", "level.json: /: unknown physics layer \"grund\""},
      {"[\"ground\", 3]", "level.json: /1: expected a layer name, found number"},
      {"true", "level.json: /: expected a layer mask (integer, layer name or list of names), found boolean"},
      {"8589934592", "level.json: /: layer mask out of 32-bit range"}};
  for (const auto& c : cases) {
    LayerMask m(7);
    CollectingReader r("level.json");
    JsonIO<LayerMask>::Read(m, Json::parse(c.json), r);
    ASSERT_EQ(r.errors().size(), 1u) << c.json;
    EXPECT_EQ(r.errors()[0], c.message);
    EXPECT_EQ(m.value, 7) << c.json;
  }
}

TEST(LayerMask, WritesTheInteger) { EXPECT_EQ(ToJson(LayerMask(LayerMask::GetMask("ground"))), Json(256)); }

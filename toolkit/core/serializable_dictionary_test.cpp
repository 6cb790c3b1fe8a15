/*
 * Checks that the dictionary's map and its two stored lists agree across JSON writing, reading, a
 * failed load and component copying. The map and the lists only meet in the serialization hooks,
 * so the tests change one side, trigger a hook directly or through the engine, and inspect the
 * other.
 */
#include "toolkit/core/serializable_dictionary.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/serial/json_io.h"

namespace {

using Ovix::MoxaToolkit::SerializableDictionary;
using Dict = SerializableDictionary<std::string, int64_t>;

eng::Json Write(const Dict& d) { return eng::ToJson(d); }

TEST(SerializableDictionaryTest, StoresTwoParallelListsInInsertionOrder) {
  Dict d;
  d.Set("CURRENCY", 100);
  d.Set("LEVEL_IDX", 3);
  d.Set("A", 1);
  d.Set("CURRENCY", 150);  // replacing keeps the place
  // Moves "A" from slot 2 to slot 1; the later lookups fail if its index entry does not follow.
  d.Remove("LEVEL_IDX");
  EXPECT_EQ(Write(d).dump(), R"({"keys":["CURRENCY","A"],"values":[150,1]})");
  EXPECT_EQ(d.Count(), 2u);
  EXPECT_EQ(*d.Find("A"), 1);
  EXPECT_FALSE(d.Add("A", 5));
  EXPECT_EQ(d["A"], 1);
  // Reading a missing key through the brackets inserts it with a zero value.
  EXPECT_EQ(d["new"], 0);
}

TEST(SerializableDictionaryTest, LoadsTheListsBackIntoTheMap) {
  Dict d;
  eng::CollectingReader r("save.json");
  // The second "x" overwrites slot 0, so three pairs become two entries.
  eng::JsonIO<Dict>::Read(d, eng::Json::parse(R"({"keys":["x","y","x"],"values":[1,2,3]})"), r);
  EXPECT_TRUE(r.errors().empty());
  EXPECT_EQ(d.Count(), 2u);
  EXPECT_EQ(*d.Find("x"), 3);  // a repeated key keeps its last value
  Dict again;
  eng::JsonIO<Dict>::Read(again, Write(d), r);
  EXPECT_EQ(*again.Find("y"), 2);
}

TEST(SerializableDictionaryTest, MismatchedListsFailWithBothCounts) {
  Dict d;
  // Filling the lists directly leaves the map untouched until the hook runs.
  d.keys = {"a", "b", "c"};
  d.values = {1, 2};
  try {
    d.OnAfterDeserialize();
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
                 "serializable.");
  }
  EXPECT_EQ(d.Count(), 0u);
  // Through the reader: reported with the file and pointer, the map stays empty.
  Dict loaded;
  // An earlier entry shows that a failed load also empties the map: the hook clears before
  // comparing lengths.
  loaded.Set("old", 1);
  eng::CollectingReader r("save.json");
  eng::JsonIO<Dict>::Read(loaded, eng::Json::parse(R"({"keys":["a","b","c"],"values":[1,2]})"), r);
  ASSERT_EQ(r.errors().size(), 1u);
  EXPECT_NE(r.errors()[0].find("save.json: /: there are 3 keys and 2 values"), std::string::npos) << r.errors()[0];
  EXPECT_EQ(loaded.Count(), 0u);
}

struct Holder : eng::Behaviour {
  SerializableDictionary<int32_t, std::string> table;
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("table", table);
  }
};

TEST(SerializableDictionaryTest, CopiesOfAComponentCarryTheMap) {
  eng::World world;
  auto* go = eng::GameObject::Create("H");
  auto* h = go->AddComponent<Holder>();
  // 7 goes in before 2, so finding 7 first in the copy proves insertion order, not sorting.
  h->table.Set(7, "seven");
  h->table.Set(2, "two");
  auto* copy = eng::Instantiate(*go)->GetComponent<Holder>();
  ASSERT_EQ(copy->table.Count(), 2u);
  EXPECT_EQ(*copy->table.Find(7), "seven");
  EXPECT_EQ(copy->table.begin()->first, 7);
}

}  // namespace

/*
 * Exercises the JSON loaders end to end: asset records, templates, scenes and plain records. Most
 * tests write small content files into a temporary folder, load them through a World that uses it
 * as content folder, and then check both the objects and the captured log. A recurring rule is
 * that a bad field is reported with its file and JSON pointer while the rest still loads, whereas
 * a file that cannot be parsed or identified gives null. The component and asset types must be
 * registered before any load, because the JSON refers to them by name.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_io.h"
#include "engine/testing/temp_dir.h"

using namespace eng;

namespace {
// The asset that Def refers to, with a list field to cover arrays of plain numbers.
struct Speed : Asset {
  float value = 1;
  std::vector<int> steps;
  template <class V>
  void Reflect(V& v) {
    v("value", value);
    v("steps", steps);
  }
};

// Combines a scalar, a list of nested records and a reference to another asset, so one file
// exercises nested reads and a nested load.
struct Def : Asset {
  // A plain record, not an asset: it has no "type" key and lives inside its owner's JSON.
  struct Entry {
    std::string id;
    int count = 0;
    template <class V>
    void Reflect(V& v) {
      v("id", id);
      v("count", count);
    }
  };
  int level = 0;
  std::vector<Entry> entries;
  ObjectRef<Speed> speed;
  template <class V>
  void Reflect(V& v) {
    v("level", level);
    v("entries", entries);
    v("speed", speed);
  }
};

// Holds the three kinds of reference a component can carry: to a node, to a component on another
// node, and to an asset. The first two are written as "#" paths within the tree, the last as a
// content path.
struct Mover : Behaviour {
  float speed = 1;
  Vector3 dir{0, 0, 1};
  ObjectRef<GameObject> target;
  ObjectRef<Mover> other;
  ObjectRef<Def> def;
  template <class V>
  void Reflect(V& v) {
    // Lists the base class's fields as well, so they are read and written with the component's
    // own.
    Behaviour::Reflect(v);
    v("speed", speed);
    v("dir", dir);
    v("target", target);
    v("other", other);
    v("def", def);
  }
};

// Registers the types the JSON names and silences stderr, since several tests provoke errors on
// purpose.
class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponent<Mover>();
    AssetRegistry::Register<Def>();
    AssetRegistry::Register<Speed>();
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override { Debug::SetStderrEnabled(true); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(tmp.str() + "/" + rel).parent_path());
    // A failed ASSERT in a helper returns only from the helper, so the test is marked as failed
    // but goes on.
    ASSERT_TRUE(WriteFileAtomic(tmp.str() + "/" + rel, text));
  }
  // A fixture member, so the folder outlives the World each test creates as a local.
  eng::testing::TempDir tmp;
};
}  // namespace

// Loading defs/main also loads defs/speed, because its "speed" field names that path.
TEST_F(SerialTest, DefinitionAssetsLoadByNameWithNestedRecordsAndReferences) {
  World w(WorldConfig{.contentDir = tmp.str()});
  Write("defs/speed.json", R"({"type": "Speed", "value": 2.5, "steps": [1, 2, 3]})");
  Write("defs/main.json",
        R"({"type": "Def", "level": 4, "entries": [{"id": "a", "count": 2}, {"id": "b"}], "speed": "defs/speed"})");
  LogCapture logs;
  Def* d = Resources::Load<Def>("defs/main");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->level, 4);
  ASSERT_EQ(d->entries.size(), 2u);
  EXPECT_EQ(d->entries[1].id, "b");
  EXPECT_EQ(d->entries[1].count, 0) << "missing fields keep their defaults";
  ASSERT_TRUE(d->speed);
  EXPECT_FLOAT_EQ(d->speed->value, 2.5f);
  EXPECT_EQ(d->speed->steps, (std::vector<int>{1, 2, 3}));
  // Compares pointers: a second load must return the same object, not an equal copy.
  EXPECT_EQ(Resources::Load<Def>("defs/main"), d) << "cached";
  EXPECT_EQ(logs.Count(LogType::Error), 0);
  EXPECT_EQ(d->assetPath(), "defs/main");
}

// Separates two kinds of failure. Bad fields in defs/bad are each reported and the asset is still
// returned; the files and paths after it give no object at all.
TEST_F(SerialTest, BadAssetsReportFilePointerAndExpectationAndLoadTheRest) {
  World w(WorldConfig{.contentDir = tmp.str()});
  Write("defs/bad.json",
        R"({"type": "Def", "level": "four", "entries": [{"id": 3, "count": 1}], "bogus": 1, "speed": "defs/none"})");
  Write("defs/broken.json", R"({"type": "Def", "level": )");
  Write("defs/unknown.json", R"({"type": "NoSuchType"})");
  LogCapture logs;
  Def* d = Resources::Load<Def>("defs/bad");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->level, 0);
  // The entry's id is wrong, but its count is still read: an error in one field does not discard
  // the record around it.
  EXPECT_EQ(d->entries.at(0).count, 1);
  EXPECT_TRUE(logs.Contains("defs/bad.json: /level: expected an integer, found string"));
  EXPECT_TRUE(logs.Contains("/entries/0/id: expected a string, found number"));
  EXPECT_TRUE(logs.Contains("/bogus: unknown field \"bogus\""));
  EXPECT_TRUE(logs.Contains("/speed: reference to missing asset \"defs/none\""));
  EXPECT_EQ(Resources::Load<Def>("defs/broken"), nullptr);
  EXPECT_TRUE(logs.Contains("defs/broken.json: malformed JSON"));
  EXPECT_EQ(Resources::Load<Def>("defs/unknown"), nullptr);
  EXPECT_TRUE(logs.Contains("/type: unknown asset type \"NoSuchType\""));
  EXPECT_EQ(Resources::Load<Def>("defs/absent"), nullptr);
  EXPECT_TRUE(logs.Contains("Resource \"defs/absent\" not found"));
  // Refused on the form of the path, before any file is looked up.
  EXPECT_EQ(Resources::Load<Def>("../etc/passwd"), nullptr);
  EXPECT_TRUE(logs.Contains("not a relative path inside the content folder"));
  // The path is already cached as a Def, so the load succeeds and the cast to Speed is what gives
  // null.
  EXPECT_EQ(Resources::Load<Speed>("defs/bad"), nullptr) << "wrong type";
}

// Sets non-default values at several levels, writes the tree, reads it back and writes it again.
TEST_F(SerialTest, ATemplateRoundTripsThroughJson) {
  World w(WorldConfig{.contentDir = tmp.str()});
  Write("defs/main.json", R"({"type": "Def", "level": 1})");
  auto* root = GameObject::CreateIn(w.assetScene(), "Root");
  root->set_layer(8);
  auto* a = GameObject::Create("A", &root->transform());
  a->transform().set_localPosition({1, 2, 3});
  a->transform().set_localEulerAngles({0, 90, 0});
  a->SetActive(false);
  auto* b = GameObject::Create("B", &a->transform());
  auto* ma = a->AddComponent<Mover>();
  auto* mb = b->AddComponent<Mover>();
  ma->speed = 3;
  ma->target = b;
  ma->other = mb;
  ma->def = Resources::Load<Def>("defs/main");
  mb->dir = {1, 0, 0};
  mb->set_enabled(false);
  Json j = WriteTree(*root);
  // The path starts below the root, whose own name is left out: B under A under Root is "#A/B".
  EXPECT_EQ(j["children"][0]["components"][0]["target"], "#A/B");
  EXPECT_EQ(j["children"][0]["components"][0]["def"], "defs/main");
  // A's dir still has its default of {0, 0, 1}; only B's was changed.
  EXPECT_FALSE(j["children"][0]["components"][0].contains("dir")) << "only non-default fields are written";

  LogCapture logs;
  GameObject* back = ReadTreeFromText(j.dump(), "roundtrip");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 0);
  // Comparing the two documents covers all that was written, including values with no check of
  // their own here.
  EXPECT_EQ(WriteTree(*back), j);
  auto* ba = back->transform().Find("A")->gameObject().GetComponent<Mover>();
  // The reference must lead to the B of the new tree, not to the original, which is still alive.
  EXPECT_EQ(ba->target.get(), &back->transform().Find("A/B")->gameObject());
  EXPECT_FALSE(back->transform().Find("A")->gameObject().activeSelf());
}

// Two instances of one template, only the first with changes, show that overrides stay with their
// instance and do not alter the template.
TEST_F(SerialTest, ASceneWithANestedTemplateInstanceAndOverridesLoads) {
  World w(WorldConfig{.contentDir = tmp.str()});
  // "#Visual" is resolved inside each instance, so each coin's Mover targets its own child.
  Write("templates/coin.json", R"({
    "name": "Coin", "layer": 11,
    "components": [{"type": "Mover", "speed": 2, "target": "#Visual"}],
    "children": [{"name": "Visual", "children": [{"name": "Mesh"}]}]})");
  // The override path is relative to the instance's root. The player's reference begins with
  // "Level" because a scene has several roots, so here the root's name is part of the path.
  Write("scenes/game.json", R"({"roots": [
    {"name": "Level", "children": [
      {"template": "templates/coin", "name": "Coin1", "transform": {"position": [0, 1, 5]},
       "components": [{"type": "Mover", "speed": 9}],
       "overrides": [{"path": "Visual/Mesh", "active": false}]},
      {"template": "templates/coin", "name": "Coin2"}]},
    {"name": "Player", "components": [{"type": "Mover", "other": "#Level/Coin1"}]}]})");
  LogCapture logs;
  // The result is the number of roots, Level and Player.
  EXPECT_EQ(LoadSceneFile("scenes/game"), 2);
  EXPECT_EQ(logs.Count(LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  GameObject* level = w.scene().FindRoot("Level");
  ASSERT_NE(level, nullptr);
  Transform* c1 = level->transform().Find("Coin1");
  ASSERT_NE(c1, nullptr);
  auto* m1 = c1->gameObject().GetComponent<Mover>();
  EXPECT_FLOAT_EQ(m1->speed, 9) << "instance override merges into the template's component";
  // The Mover entry on the instance changes the template's component and does not add a second
  // one.
  EXPECT_EQ(c1->gameObject().GetComponents<Mover>().size(), 1u);
  EXPECT_EQ(m1->target.get(), &c1->Find("Visual")->gameObject()) << "inner references follow the instance";
  EXPECT_EQ(c1->gameObject().layer(), 11);
  EXPECT_FALSE(c1->Find("Visual/Mesh")->gameObject().activeSelf());
  EXPECT_TRUE(level->transform().Find("Coin2/Visual/Mesh")->gameObject().activeSelf());
  // Coin2 keeps the template's speed of 2, although Coin1 was set to 9.
  EXPECT_FLOAT_EQ(level->transform().Find("Coin2")->gameObject().GetComponent<Mover>()->speed, 2);
  EXPECT_NEAR(c1->localPosition().z, 5, 1e-6);
  auto* pm = w.scene().FindRoot("Player")->GetComponent<Mover>();
  // The path names a node, and the field's type selects the Mover on it.
  EXPECT_EQ(pm->other.get(), m1);
  EXPECT_TRUE(c1->gameObject().activeInHierarchy()) << "scene objects are live";
}

// Puts one mistake in nearly every part of a node, including list entries of the wrong kind, and
// expects each to be reported at its own pointer.
TEST_F(SerialTest, BadTemplatesAreReportedAndTheUsablePartIsBuilt) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  GameObject* g = ReadTreeFromText(R"({"name": "R", "layer": 40, "wat": 1,
      "components": [{"type": "Nope"}, {"type": "Mover", "speed": "fast", "target": "#Missing"}, 5],
      "children": [{"name": "C", "transform": {"position": [1, 2]}}, "x"]})",
                                   "bad.json");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(logs.Contains("bad.json: /layer: layer must be in 0..31"));
  EXPECT_TRUE(logs.Contains("bad.json: /wat: unknown node key \"wat\""));
  EXPECT_TRUE(logs.Contains("/components/0/type: unknown component type \"Nope\""));
  EXPECT_TRUE(logs.Contains("/components/1/speed: expected a number, found string"));
  EXPECT_TRUE(logs.Contains("/components/1/target: reference \"#Missing\" names no node of this tree"));
  EXPECT_TRUE(logs.Contains("/components/2: expected a component object"));
  EXPECT_TRUE(logs.Contains("/children/0/transform/position: expected an array of 3 numbers"));
  EXPECT_TRUE(logs.Contains("/children/1: expected a node object"));
  // The Mover exists although two of its fields were refused, and C exists although its position
  // was.
  EXPECT_NE(g->GetComponent<Mover>(), nullptr);
  EXPECT_NE(g->transform().Find("C"), nullptr);
  EXPECT_EQ(ReadTreeFromText("{not json", "x.json"), nullptr);
  EXPECT_TRUE(logs.Contains("x.json: malformed JSON"));
  // Valid JSON, but an array cannot be a node, so there is no usable part to build.
  EXPECT_EQ(ReadTreeFromText("[1,2]", "arr.json"), nullptr);
}

namespace {
// The fields are deliberately not in alphabetical order, so output sorted by key would differ from
// output in Reflect order.
struct Rec {
  int b = 2;
  std::string a = "x";
  std::vector<float> c{1.5f};
  template <class V>
  void Reflect(V& v) {
    v("b", b);
    v("a", a);
    v("c", c);
  }
};
}  // namespace

// Defaults are written here: ToJson on a plain record keeps every field, unlike WriteTree's
// component fields.
TEST(PlainRecords, SerialiseInFieldOrderCompact) { EXPECT_EQ(ToJson(Rec{}).dump(), R"({"b":2,"a":"x","c":[1.5]})"); }

namespace {
struct Looks {
  Color tint = Color(1, 1, 1, 1);
  AnimationCurve curve;
  Bounds box;
  template <class V>
  void Reflect(V& v) {
    v("tint", tint);
    v("curve", curve);
    v("box", box);
  }
};
}  // namespace

// Reads each math type from its JSON form, then two malformed values, then writes the record and
// reads it back.
TEST(PlainRecords, MathValuesReadFromTheirJsonForms) {
  Looks l;
  CollectingReader r("looks");
  JsonIO<Looks>::Read(l, Json::parse(R"({"tint": "#FF000080", "curve": [[0, 0], [1, 2, 0, 0]],
                                         "box": {"center": [0, 1, 0], "size": [2, 2, 2]}})"),
                      r);
  EXPECT_TRUE(r.errors().empty());
  EXPECT_FLOAT_EQ(l.tint.r, 1);
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(l.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(l.curve.Evaluate(1), 2);
  // Extents are half the size, so a size of 2 gives 1.
  EXPECT_FLOAT_EQ(l.box.extents.x, 1);
  // Uses the same reader, whose error list was empty until now, so the count of 2 belongs to this
  // call. The key [0] has a time but no value.
  JsonIO<Looks>::Read(l, Json::parse(R"({"tint": "red", "curve": [[0]]})"), r);
  ASSERT_EQ(r.errors().size(), 2u);
  EXPECT_NE(r.errors()[0].find("looks: /tint: expected a colour"), std::string::npos);
  EXPECT_NE(r.errors()[1].find("/curve/0: expected a key"), std::string::npos);
  Looks back;
  CollectingReader r2("again");
  JsonIO<Looks>::Read(back, ToJson(l), r2);
  EXPECT_TRUE(r2.errors().empty());
  EXPECT_EQ(back.curve, l.curve);
}

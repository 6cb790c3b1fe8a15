// In-tree references are resolved once the whole tree is read; whatever the reads in between do
// to the fields (grow a list again, replace a value, read into a temporary), the reference
// lands in the field it was written for.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/serial/register_component.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_io.h"
#include "engine/testing/temp_dir.h"

using namespace eng;

namespace {
// Holds references in three shapes that a second read can move or discard: list elements, an
// optional's value, and a member of a struct inside a list.
struct Linker : Behaviour {
  struct Slot {
    ObjectRef<GameObject> at;
    template <class V>
    void Reflect(V& v) {
      v("at", at);
    }
  };
  std::vector<ObjectRef<GameObject>> targets;
  std::optional<ObjectRef<GameObject>> maybe;
  std::vector<Slot> slots;
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("targets", targets);
    v("maybe", maybe);
    v("slots", slots);
  }
};

// Each test creates its own World over tmp. The World is local to the test body and tmp belongs to
// the fixture, so the files outlast it.
class TreeRefs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponent<Linker>();
    Debug::SetStderrEnabled(false);
    // Both the template's root and its child X carry a Linker, so a test can merge into the
    // instance itself or, through an override, into a node below it.
    Write("templates/box.json", R"({"name": "Box", "components": [{"type": "Linker"}],
                                    "children": [{"name": "X", "components": [{"type": "Linker"}]}]})");
  }
  // The stderr setting is shared by the whole process, so it is put back for other tests.
  void TearDown() override { Debug::SetStderrEnabled(true); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(tmp.str() + "/" + rel).parent_path());
    ASSERT_TRUE(WriteFileAtomic(tmp.str() + "/" + rel, text));
  }
  // An empty reference shows up as "null", so one comparison checks length, order and gaps.
  static std::vector<std::string> Names(const std::vector<ObjectRef<GameObject>>& refs) {
    std::vector<std::string> out;
    for (auto& r : refs) out.push_back(r ? r->name() : "null");
    return out;
  }
  eng::testing::TempDir tmp;
};

// Longer than the one or two entries the tests write first, so the second read has to grow the
// list and may move its elements.
const char* kFive = R"(["#A", "#B", "#Inst", "#A", "#B"])";
}  // namespace

// Both overrides reach the same Linker on X, since components of an instance merge by type. The
// first leaves one target and one slot waiting for A; the second writes five targets and four
// slots over them before anything is resolved.
TEST_F(TreeRefs, TwoOverridesOfOneNodeWritingReferenceListsKeepTheLastWrite) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  GameObject* root = ReadTreeFromText(std::string(R"({"name": "R", "children": [{"name": "A"}, {"name": "B"},
      {"template": "templates/box", "name": "Inst", "overrides": [
        {"path": "X", "components": [{"type": "Linker", "targets": ["#A"], "slots": [{"at": "#A"}]}]},
        {"path": "X", "components": [{"type": "Linker", "targets": )") +
                                          kFive + R"(,
                                      "slots": [{"at": "#B"}, {"at": "#A"}, {"at": "#B"}, {"at": "#A"}]}]}]}]})",
                                      "two.json");
  ASSERT_NE(root, nullptr);
  // On failure the first captured message is printed, because stderr is off.
  EXPECT_EQ(logs.Count(LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  auto* l = root->transform().Find("Inst/X")->gameObject().GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(Names(l->targets), (std::vector<std::string>{"A", "B", "Inst", "A", "B"}));
  ASSERT_EQ(l->slots.size(), 4u);
  // Slot 0 was "#A" in the first override and "#B" in the second, so B shows that the earlier
  // reference did not overwrite the later one.
  EXPECT_EQ(l->slots[0].at->name(), "B");
  EXPECT_EQ(l->slots[3].at->name(), "A");
}

// The same rewrite within one "components" array on the instance's root: two entries of type
// Linker end up in one component, and the list grows from two to five.
TEST_F(TreeRefs, TheSameComponentMergedTwiceIntoAnInstanceKeepsTheLastWrite) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  GameObject* root = ReadTreeFromText(std::string(R"({"name": "R", "children": [{"name": "A"}, {"name": "B"},
      {"template": "templates/box", "name": "Inst", "components": [
        {"type": "Linker", "targets": ["#A", "#B"]}, {"type": "Linker", "targets": )") +
                                          kFive + R"(}]}]})",
                                      "merge.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  auto* l = root->transform().Find("Inst")->gameObject().GetComponent<Linker>();
  EXPECT_EQ(Names(l->targets), (std::vector<std::string>{"A", "B", "Inst", "A", "B"}));
}

// The first entry leaves references waiting for targets 0, 1 and 2 and for maybe. The second has
// two targets, the last one null, and a null maybe. The old "#B" must not fill index 1, the old
// third entry must not lengthen the list, and the old "#A" must not bring maybe back.
TEST_F(TreeRefs, ALaterShorterWriteDropsTheEarlierReferences) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  GameObject* root = ReadTreeFromText(R"({"name": "R", "children": [{"name": "A"}, {"name": "B"},
      {"template": "templates/box", "name": "Inst", "components": [
        {"type": "Linker", "targets": ["#A", "#B", "#A"], "maybe": "#A"},
        {"type": "Linker", "targets": ["#B", null], "maybe": null}]}]})",
                                      "shorter.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 0);
  auto* l = root->transform().Find("Inst")->gameObject().GetComponent<Linker>();
  EXPECT_EQ(Names(l->targets), (std::vector<std::string>{"B", "null"}));
  EXPECT_FALSE(l->maybe.has_value());
}

// The target has to land in the optional held by the component, not in a temporary used while
// reading.
TEST_F(TreeRefs, AnOptionalReferenceResolvesIntoTheField) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  GameObject* root = ReadTreeFromText(
      R"({"name": "R", "components": [{"type": "Linker", "maybe": "#A/B"}],
          "children": [{"name": "A", "children": [{"name": "B"}]}]})",
      "optional.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 0);
  auto* l = root->GetComponent<Linker>();
  ASSERT_TRUE(l->maybe.has_value());
  // Compares addresses, so another node that is also named B would not pass.
  EXPECT_EQ(l->maybe->get(), &root->transform().Find("A/B")->gameObject());
}

// A scene has several roots, so the first part of each path names a root: "#Inst/X" is X below the
// root Inst. The list is read twice, growing from one to five, before the scene's references
// resolve.
TEST_F(TreeRefs, SceneReferencesAcrossRootsSurviveRereadLists) {
  World w(WorldConfig{.contentDir = tmp.str()});
  Write("scenes/s.json", std::string(R"({"roots": [{"name": "A"}, {"name": "B"},
      {"template": "templates/box", "name": "Inst", "overrides": [
        {"path": "X", "components": [{"type": "Linker", "targets": ["#A"]}]},
        {"path": "X", "components": [{"type": "Linker", "targets": ["#A", "#B", "#Inst", "#Inst/X", "#B"]}]}]}]})"));
  LogCapture logs;
  // Three entries in "roots" give a count of 3; nodes below them are not counted.
  EXPECT_EQ(LoadSceneFile("scenes/s"), 3);
  EXPECT_EQ(logs.Count(LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  auto* l = w.scene().FindRoot("Inst")->transform().Find("X")->gameObject().GetComponent<Linker>();
  EXPECT_EQ(Names(l->targets), (std::vector<std::string>{"A", "B", "Inst", "X", "B"}));
}

// Bad content that used to take the process down: templates that include themselves, nesting
// deep enough to exhaust the stack. Each is an error naming file and place; the rest loads.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/json_text.h"
#include "engine/serial/register_component.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_io.h"
#include "engine/testing/temp_dir.h"

using namespace eng;

namespace {
// A minimal component whose one field gives the tests a place to put a deep value inside
// "components".
struct Tagger : Behaviour {
  int n = 0;
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("n", n);
  }
};

// Gives each test its own content folder and keeps expected errors off stderr. The tests read them
// through LogCapture instead.
class LoaderLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponent<Tagger>();
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override { Debug::SetStderrEnabled(true); }
  // Creates the parent folders first, because an ofstream does not. The stream is a temporary that
  // closes at the end of the statement, so the file is complete before a test loads it.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(tmp.str() + "/" + rel).parent_path());
    std::ofstream(tmp.str() + "/" + rel) << text;
  }
  // Builds nested text with loops, so the helper itself uses no deep recursion. Nest(2, "[", "1",
  // "]") gives "[[1]]".
  static std::string Nest(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  }
  eng::testing::TempDir tmp;
};
}  // namespace

// Covers a file that includes itself directly and a pair that include each other. In both, the
// refused instance is reported and its siblings survive.
TEST_F(LoaderLimits, ATemplateThatIncludesItselfIsAnErrorNamingTheChain) {
  World w(WorldConfig{.contentDir = tmp.str()});
  Write("t/self.json", R"({"name": "Self", "children": [{"name": "Kept"}, {"template": "t/self"}]})");
  Write("t/a.json", R"({"name": "A", "children": [{"template": "t/b"}]})");
  Write("t/b.json", R"({"name": "B", "children": [{"name": "BKept"}, {"template": "t/a"}]})");
  LogCapture logs;
  GameObject* self = Resources::LoadTemplate("t/self");
  ASSERT_NE(self, nullptr) << "the usable part is built";
  EXPECT_NE(self->transform().Find("Kept"), nullptr);
  EXPECT_EQ(self->transform().childCount(), 2) << "the failed instance stays as a plain node";
  EXPECT_TRUE(logs.Contains("includes itself: t/self -> t/self"));
  EXPECT_TRUE(logs.Contains("self.json: /children/1/template: template \"t/self\" not loaded"));

  // t/a pulls in t/b, which asks for t/a while that is still being read. The refusal happens
  // inside t/b, so the B node and its BKept child are still built under A.
  GameObject* a = Resources::LoadTemplate("t/a");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(logs.Contains("includes itself: t/a -> t/b -> t/a"));
  EXPECT_NE(a->transform().Find("B/BKept"), nullptr);
}

TEST_F(LoaderLimits, DeepNestingIsAnErrorNamingFileAndPointer) {
  World w(WorldConfig{.contentDir = tmp.str()});
  LogCapture logs;
  // Each wrapper adds two JSON levels, the node object and its children array, so the limit of 256
  // is passed after about 128 of the 20000 nodes.
  const std::string deepChildren = Nest(20000, R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}");
  EXPECT_EQ(ReadTreeFromText(deepChildren, "children.json"), nullptr);
  EXPECT_TRUE(logs.Contains("children.json: nested deeper than 256 levels at /children/0/children/0/"));

  // The same depth inside a component's field value, where no nodes are nested. The limit has to
  // act on the JSON itself, not on the node tree.
  const std::string deepField =
      R"({"name": "R", "components": [{"type": "Tagger", "n": )" + Nest(20000, "[", "1", "]") + "}]}";
  EXPECT_EQ(ReadTreeFromText(deepField, "field.json"), nullptr);
  EXPECT_TRUE(logs.Contains("field.json: nested deeper than 256 levels at /components/0/n/0/0/0"));

  // Inside the JSON limit, the node limit still holds and keeps the shallow part.
  GameObject* g =
      ReadTreeFromText(Nest(100, R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}"), "nodes.json");
  // 100 wrappers make 2 * 100 + 1 = 201 JSON levels, which the parser accepts, but 101 nodes in
  // depth, which is past the node limit of 64.
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(logs.Contains("nodes.json: /children/0/children/0/"));
  EXPECT_TRUE(logs.Contains("nodes nested deeper than 64 levels"));
  // Counts the steps below the root, so 64 nodes in a line give 63.
  int depth = 0;
  for (Transform* t = &g->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 63);

  EXPECT_EQ(LoadSceneFromText(deepChildren, "scene.json"), 0);
  EXPECT_TRUE(logs.Contains("scene.json: nested deeper than 256 levels"));
}

// Each file holds one instance of the next, so the chain is far longer than the limit without
// being a cycle.
TEST_F(LoaderLimits, TemplatesNestedPastTheLimitStopWithTheChain) {
  World w(WorldConfig{.contentDir = tmp.str()});
  const int files = 200;
  for (int i = 0; i < files; ++i)
    Write("chain/t" + std::to_string(i) + ".json", R"({"name": "T)" + std::to_string(i) +
                                                       R"(", "children": [{"template": "chain/t)" +
                                                       std::to_string(i + 1) + R"("}]})");
  LogCapture logs;
  GameObject* top = Resources::LoadTemplate("chain/t0");
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(logs.Contains("Resources nested deeper than 16 files: chain/t0 -> chain/t1 -> "));
  // t0 to t15 are the 16 files allowed in one chain, so the error is placed in t15, the file that
  // asks for the seventeenth.
  EXPECT_TRUE(logs.Contains("t15.json: /children/0/template: template \"chain/t16\" not loaded"));
  // The innermost legal level is the last one built.
  int depth = 0;
  // There are 15 steps from t0's root to t15's root, and one more to the plain node left in t15.
  for (Transform* t = &top->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 16) << "t15 holds the refused instance as a plain node";
  EXPECT_NE(Resources::LoadTemplate("chain/t16"), nullptr) << "a refusal for depth is not a cached failure";
}

// An instance node becomes the root of the template it names, so the files join without extra
// levels: 16 * 62 wrappers plus the End node make a tree 993 nodes deep.
TEST_F(LoaderLimits, TheDeepestLegalTreeLoadsAndDies) {
  // Every limit at once, just inside: 16 files deep, each with nodes 63 deep.
  World w(WorldConfig{.contentDir = tmp.str()});
  const int kFiles = 16;
  for (int i = 0; i < kFiles; ++i) {
    std::string inner =
        i == kFiles - 1 ? R"({"name": "End"})" : R"({"template": "deep/t)" + std::to_string(i + 1) + R"("})";
    Write("deep/t" + std::to_string(i) + ".json", Nest(62, R"({"name": "N", "children": [)", inner, "]}"));
  }
  LogCapture logs;
  GameObject* top = Resources::LoadTemplate("deep/t0");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  // Copying, writing and destroying must also cope with the full depth, not just loading.
  GameObject* copy = Instantiate(*top);
  ASSERT_NE(copy, nullptr);
  Json written = WriteTree(*copy);
  EXPECT_TRUE(written.is_object());
  w.DestroyImmediate(copy);
}

// Only arrays and objects count as levels, and the error points at the first one past the limit.
// In "[[[1]]]" with a limit of 2 that is the third array, at /0/0.
TEST(JsonText, SizeAndDepthLimits) {
  std::string err;
  EXPECT_TRUE(ParseJsonText("[[1]]", &err, JsonLimits{.maxDepth = 2}));
  EXPECT_FALSE(ParseJsonText("[[[1]]]", &err, JsonLimits{.maxDepth = 2}));
  EXPECT_EQ(err, "nested deeper than 2 levels at /0/0");
  // An empty object still counts as a level. The key "b~/" appears in JSON Pointer escaping, where
  // "~" becomes "~0" and "/" becomes "~1".
  EXPECT_FALSE(ParseJsonText(R"({"a": [0, {"b~/": {}}]})", &err, JsonLimits{.maxDepth = 3}));
  EXPECT_EQ(err, "nested deeper than 3 levels at /a/1/b~0~1");
  EXPECT_FALSE(ParseJsonText("[1, 2, 3]", &err, JsonLimits{.maxBytes = 8}));
  EXPECT_EQ(err, "larger than 8 bytes (9)");
  EXPECT_FALSE(ParseJsonText("[1,", &err));
  EXPECT_NE(err.find("malformed JSON"), std::string::npos);
}

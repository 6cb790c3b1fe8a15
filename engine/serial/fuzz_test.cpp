// A deterministic mutation run over the template loader's single entry point: whatever the
// bytes, it reports and returns, never crashes (run under the sanitizer build too).
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/tree_io.h"
#include "engine/testing/temp_dir.h"
#include "fuzz/fuzz_components.h"

using namespace eng;

namespace {
// Reaches the checked-in fuzz template directory: nested templates, overrides, references.
const char* kSeed = R"({"name": "R", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
  "components": [{"type": "FuzzMover", "target": "#A/B", "dir": [1, 2, 3], "tint": "#FF8800", "def": "defs/speed"}],
  "children": [{"name": "A", "children": [{"name": "B", "active": false}]},
               {"template": "templates/nested", "name": "N"},
               {"template": "templates/box", "overrides": [{"path": "X", "components": [
                 {"type": "FuzzLinker", "targets": ["#A", "#N/C1"], "maybe": "#A/B"}]}]}]})";

// Nodes that only exist inside the templates: a tree holding one went through a template.
bool HasTemplateNode(const Transform& t) {
  // In the seed, X occurs as an override path and not as a node name, so the seed's own nodes do
  // not count here.
  if (t.gameObject().name() == "Visual" || t.gameObject().name() == "X") return true;
  for (auto& c : t.children())
    if (HasTemplateNode(c->transform())) return true;
  return false;
}
}  // namespace

TEST(LoaderFuzz, MutatedTemplatesNeverCrashTheLoader) {
  fuzz::RegisterFuzzTypes();
  const std::string content = (eng::testing::SourceDir() / "fuzz" / "content").string();
  ASSERT_TRUE(std::filesystem::is_directory(content + "/templates")) << content;
  World w(WorldConfig{.contentDir = content});
  // Thousands of broken inputs would flood the console. The capture below still receives the
  // messages, and the last check depends on that.
  Debug::SetStderrEnabled(false);
  LogCapture logs;
  // A fixed start value repeats the same mutants on each run, so a failure can be reproduced. The
  // xorshift steps need a non-zero state, since zero would only yield zero.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const std::string seed = kSeed;
  // JSON punctuation, digits and the letters of true, false and null keep many mutants close to
  // valid, so they get past the parser. The sizeof - 1 below leaves out the terminating NUL.
  const char alphabet[] = "{}[]\",:#/0123456789.-eE truefalsnul\\";
  int built = 0, throughTemplates = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string s = seed;
    int edits = 1 + static_cast<int>(next() % 4);
    for (int e = 0; e < edits; ++e) {
      // The position may equal the length, which is valid for an insertion at the end; erasing and
      // overwriting skip that case.
      size_t pos = next() % (s.size() + 1);
      switch (next() % 3) {
        case 0:
          s.insert(pos, 1, alphabet[next() % (sizeof(alphabet) - 1)]);
          break;
        case 1:
          if (pos < s.size()) s.erase(pos, 1 + next() % 8);
          break;
        default:
          if (pos < s.size()) s[pos] = alphabet[next() % (sizeof(alphabet) - 1)];
          break;
      }
    }
    if (GameObject* g = ReadTreeFromText(s, "fuzz.json")) {
      ++built;
      throughTemplates += HasTemplateNode(g->transform()) ? 1 : 0;
      // Removing each tree at once keeps them from piling up in the world over 3000 rounds.
      w.DestroyImmediate(g);
    }
  }
  Debug::SetStderrEnabled(true);
  EXPECT_GT(built, 0);
  // Guards against a run that builds only trees without templates: with 100 trees built, at least
  // 26 must contain a template node.
  EXPECT_GT(throughTemplates, built / 4) << "most mutants still instantiate templates";
  EXPECT_GT(logs.entries().size(), 0u);
}

// A deterministic mutation run over the template loader's single entry point: whatever the
// bytes, it reports and returns, never crashes (run under the sanitizer build too).
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/tree_io.h"

using namespace eng;

namespace {
struct Holder : Behaviour {
  ObjectRef<GameObject> target;
  std::vector<Vector3> points;
  Color tint;
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("target", target);
    v("points", points);
    v("tint", tint);
  }
};

const char* kSeed = R"({"name": "R", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
  "components": [{"type": "Holder", "target": "#A/B", "points": [[1, 2, 3], [4, 5, 6]], "tint": "#FF8800"}],
  "children": [{"name": "A", "children": [{"name": "B", "active": false}]},
               {"template": "templates/none", "overrides": [{"path": "X", "active": true}]}]})";
}  // namespace

TEST(LoaderFuzz, MutatedTemplatesNeverCrashTheLoader) {
  ComponentRegistry::Register<Holder>();
  World w;
  Debug::SetStderrEnabled(false);
  LogCapture logs;
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const std::string seed = kSeed;
  const char alphabet[] = "{}[]\",:#/0123456789.-eE truefalsnul\\";
  int built = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string s = seed;
    int edits = 1 + static_cast<int>(next() % 4);
    for (int e = 0; e < edits; ++e) {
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
      w.DestroyImmediate(g);
    }
  }
  Debug::SetStderrEnabled(true);
  EXPECT_GT(built, 0);
  EXPECT_GT(logs.entries().size(), 0u);
}

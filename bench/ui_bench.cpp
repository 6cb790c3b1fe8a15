// bench-deps: engine_ui
// Canvas figures, headless (no GL): one frame's canvas work as a windowed frame does it (the
// layout pass at the start of the frame, then the overlay's update and draw list).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

RectTransform* Node(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->set_anchoredPosition(pos);
  return rt;
}

// 250 nodes: a scaled canvas, a root panel, 8 panels of 30 rows (every eighth row a text, the
// rest images, some of them buttons); half the panels are vertical layout groups.
struct MenuScene {
  World world;
  CanvasSystem& canvases = CanvasSystem::Of(world);
  DrawList drawList;
  std::vector<Text*> texts;
  int nodes = 0;

  MenuScene() {
    canvases.SetScreenSizeOverride(Vector2(1080.0f, 1920.0f));
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    RectTransform* root = Node("Root", canvasGo->transform(), Vector2(0.0f), Vector2(1000.0f, 1800.0f));
    root->gameObject().AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.2f, 0.8f);
    nodes = 2;
    for (int p = 0; p < 8; ++p) {
      float x = (p % 2 == 0 ? -250.0f : 250.0f), y = 675.0f - static_cast<float>(p / 2) * 450.0f;
      RectTransform* panel = Node("Panel" + std::to_string(p), root->transform(), Vector2(x, y), Vector2(480, 440));
      panel->gameObject().AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.5f, 0.9f);
      if (p % 2 == 0) {
        auto* group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        group->spacing = 2.0f;
      }
      ++nodes;
      for (int r = 0; r < 30; ++r, ++nodes) {
        RectTransform* row = Node("Row" + std::to_string(r), panel->transform(),
                                  Vector2(0.0f, 200.0f - static_cast<float>(r) * 14.0f), Vector2(460, 12));
        if (r % 8 == 3 && texts.size() < 30) {
          Text* t = row->gameObject().AddComponent<Text>();
          t->text = "Row " + std::to_string(r) + " of panel " + std::to_string(p);
          t->fontSize = 11;
          t->raycastTarget = false;
          texts.push_back(t);
        } else {
          auto* img = row->gameObject().AddComponent<Image>();
          img->color = Color::HSVToRGB(static_cast<float>(r) / 30.0f, 0.5f, 0.9f);
          if (r % 5 == 0) row->gameObject().AddComponent<Button>();
        }
      }
    }
    for (int i = 0; i < 3; ++i) Frame();
  }

  // What a windowed frame runs for its canvases; frameCount advances as World::Tick would.
  void Frame() {
    world.time().frameCount++;
    canvases.PollEvents(world);
    canvases.UpdateCanvases();
    canvases.BuildDrawList(drawList);
  }
};

void BM_CanvasFrame(benchmark::State& state) {
  MenuScene scene;
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.drawList.indices().data());
  }
  state.counters["nodes"] = scene.nodes;
  state.counters["texts"] = static_cast<double>(scene.texts.size());
  state.counters["vertices"] = static_cast<double>(scene.drawList.vertices().size());
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

// The same, with one text changing every frame (a counter).
void BM_CanvasFrame_OneTextChanges(benchmark::State& state) {
  MenuScene scene;
  int64_t n = 0;
  for (auto _ : state) {
    scene.texts[5]->text = "Frame " + std::to_string(++n % 1000);
    scene.Frame();
    benchmark::DoNotOptimize(scene.drawList.indices().data());
  }
}
BENCHMARK(BM_CanvasFrame_OneTextChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();

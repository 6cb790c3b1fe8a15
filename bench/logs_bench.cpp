// bench-deps: toolkit_debug_logs engine_core engine_ui engine_testing
// The on-screen log viewer with 100 000 lines in its ring: a frame that writes the viewer's
// text after a new line arrived (every frame, the worst case), and one line captured.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "toolkit/debug_logs/logs_display.h"

namespace {

using Ovix::MoxaToolkit::LogsDisplay;

// dir is declared before world because the world's configuration reads its path, and members are
// built in declaration order; the world is also destroyed first.
struct Viewer {
  eng::testing::TempDir dir;
  eng::World world{eng::WorldConfig{.dataDir = dir.str()}};
  LogsDisplay* logs = nullptr;

  Viewer() {
    // Keeps the 100,000 lines below, and the timed ones, from also being written to stderr.
    eng::Debug::SetStderrEnabled(false);
    eng::CanvasSystem::Of(world).SetScreenSizeOverride(eng::Vector2(1080, 1920));
    eng::GameObject* go = eng::GameObject::Create("Logs");
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::Canvas>();
    eng::GameObject* view = eng::GameObject::Create("View", &go->transform());
    auto* rect = view->AddComponent<eng::RectTransform>();
    rect->anchorMin = eng::Vector2(0, 0);
    rect->anchorMax = eng::Vector2(1, 0.4f);
    rect->sizeDelta = eng::Vector2(0, 0);
    auto* text = view->AddComponent<eng::Text>();
    text->fontSize = 26;
    // Inactive while the viewer is added, so that its ring size and references are set before it
    // first becomes active.
    go->SetActive(false);
    logs = go->AddComponent<LogsDisplay>();
    logs->qsize = 100000;
    logs->ui.Reset(view);
    logs->debugLogs.Reset(text);
    go->SetActive(true);
    logs->SetLogsEnabled(true);
    logs->ToggleUI();
    const char* kinds[] = {"[Section] Generated seed: 1574308453", "Enter Game", "a longer warning about a thing"};
    // Fills the ring to its qsize before timing starts. Every 50th line is a warning, which makes
    // 2,000 warnings among 98,000 plain lines.
    for (int i = 0; i < 100000; ++i) {
      if (i % 50 == 0)
        eng::Debug::LogWarning(kinds[2]);
      else
        eng::Debug::Log(kinds[i % 2]);
    }
  }
};

void BM_LogViewerFrame(benchmark::State& state) {
  Viewer v;
  // The benchmark runs once with true and once with false, to compare the viewer with this setting
  // on and off.
  v.logs->ToggleShowLogsDefault(state.range(0) != 0);
  std::string line = "[Section] Generated seed: ";
  const size_t prefix = line.size();
  int n = 0;
  for (auto _ : state) {
    // Cut back to the prefix and given a new number, so each frame logs a different line while the
    // string's buffer is reused.
    line.resize(prefix);
    line += std::to_string(++n);
    eng::Debug::Log(line);
    v.world.Tick(1.0f / 60.0f);
    // Laid out as the canvas draws it.
    benchmark::DoNotOptimize(v.logs->debugLogs->layout());
  }
  state.counters["shownBytes"] = static_cast<double>(v.logs->shownText().size());
  state.counters["kept"] = static_cast<double>(v.logs->entryCount());
}
BENCHMARK(BM_LogViewerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LogCapture(benchmark::State& state) {
  Viewer v;
  // The constructor has already toggled the viewer once, so this second call closes it.
  v.logs->ToggleUI();  // closed: only the ring
  for (auto _ : state) eng::Debug::Log("[Section] Generated seed: 1574308453");
}
BENCHMARK(BM_LogCapture);

}  // namespace

BENCHMARK_MAIN();

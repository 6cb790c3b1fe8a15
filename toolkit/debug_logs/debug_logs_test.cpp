/*
 * Tests the bounded log buffer, the text written from it and the on-screen viewer. The LogRing
 * tests push entries directly, while the LogsDisplay tests log through eng::Debug in a live world
 * and tick it to refresh the viewer. The fixture gives each test its own temporary data directory,
 * which matters because the capture switch is stored in the preferences.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/platform/platform.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/debug_logs/log_ring.h"
#include "toolkit/debug_logs/logs_display.h"

namespace {

using eng::LogType;
using Ovix::MoxaToolkit::LogRing;
using Ovix::MoxaToolkit::LogsDisplay;
using Ovix::MoxaToolkit::WriteLogs;

TEST(LogRing, KeepsTheNewestEntriesOldestFirst) {
  LogRing ring(150);
  for (int i = 0; i < 200; ++i) ring.Push(LogType::Log, "line " + std::to_string(i));
  ASSERT_EQ(ring.size(), 150u);
  EXPECT_EQ(ring.at(0).logString, "line 50");
  EXPECT_EQ(ring.at(149).logString, "line 199");
  // Shrinking keeps the newest; growing keeps everything.
  ring.SetCapacity(3);
  ASSERT_EQ(ring.size(), 3u);
  EXPECT_EQ(ring.at(0).logString, "line 197");
  ring.SetCapacity(10);
  ring.Push(LogType::Log, "next");
  // The 3 entries that survived the shrink, plus the new one.
  EXPECT_EQ(ring.size(), 4u);
  EXPECT_EQ(ring.at(3).logString, "next");
  ring.Clear();
  EXPECT_EQ(ring.size(), 0u);
}

TEST(LogRing, MillionsOfLinesStayBounded) {
  LogRing ring(1000);
  std::string text(80, 'x');
  // Far more pushes than places: the size must stop at the capacity, and the capacity must not
  // grow.
  for (int i = 0; i < 2'000'000; ++i) ring.Push(LogType::Warning, text);
  EXPECT_EQ(ring.size(), 1000u);
  EXPECT_EQ(ring.capacity(), 1000u);
}

TEST(LogRing, WritesFilteredColouredLines) {
  LogRing ring;
  ring.Push(LogType::Log, "plain", "at plain()");
  ring.Push(LogType::Warning, "careful");
  ring.Push(LogType::Error, "broken");
  ring.Push(LogType::Exception, "thrown", "at thrower()");
  ring.Push(LogType::Assert, "asserted");
  std::string out;
  struct Case {
    Ovix::MoxaToolkit::LogTypeFilter show;
    bool colour, fullStack;
    size_t max;
    const char* expected;
  } cases[] = {
      {Ovix::MoxaToolkit::kAllLogTypes, false, false, 0,
       "[Log] : plain\n[Warning] : careful\n[Error] : broken\n[Exception] : thrown\nat thrower()\n[Assert] : asserted"},
      {Ovix::MoxaToolkit::kAllLogTypes, false, true, 2, "[Exception] : thrown\nat thrower()\n[Assert] : asserted"},
      {{true, true, false, false, false},
       true,
       true,
       0,
       "[Log] : plain\nat plain()\n<color=#FF7700>[Warning] : careful</color>"},
      {{false, false, true, true, true}, true, false, 1, "<color=#FF0000>[Assert] : asserted</color>"},
      {{false, false, true, false, false}, true, false, 0, "<color=#FF0000>[Error] : broken</color>"},
  };
  // A max of 0 means no limit; otherwise the newest entries that pass the filter are kept. Without
  // fullStack only the exception prints its stack, so "at plain()" shows up only in the third
  // case.
  for (const Case& c : cases) {
    // The same string is reused for all cases, so each call has to replace the earlier text, not
    // append to it.
    WriteLogs(ring, out, c.show, c.colour, c.fullStack, c.max);
    EXPECT_EQ(out, c.expected);
  }
}

struct LogsDisplayFixture : ::testing::Test {
  // Declared before world, which takes its path, and so destroyed after it. The objects below need
  // the world to exist, so the order of these members matters.
  eng::testing::TempDir dir;
  eng::World world{eng::WorldConfig{.dataDir = dir.str()}};
  eng::GameObject* go = eng::GameObject::Create("Logs");
  eng::GameObject* view = eng::GameObject::Create("View", &go->transform());
  LogsDisplay* logs = nullptr;

  LogsDisplay* Make(uint32_t qsize = 150) {
    // Kept inactive while the fields are set, so that Awake runs with the chosen qsize and with ui
    // and debugLogs assigned.
    go->SetActive(false);
    view->AddComponent<eng::RectTransform>();
    auto* text = view->AddComponent<eng::Text>();
    logs = go->AddComponent<LogsDisplay>();
    logs->qsize = qsize;
    logs->ui.Reset(view);
    logs->debugLogs.Reset(text);
    go->SetActive(true);
    return logs;
  }
};

TEST_F(LogsDisplayFixture, CaptureIsOffUntilSwitchedOnAndTheSwitchIsKept) {
  Make();
  EXPECT_FALSE(logs->showDebugLogs());
  eng::Debug::Log("before");
  EXPECT_EQ(logs->entryCount(), 0u);
  logs->SetLogsEnabled(true);
  logs->SetLogsEnabled(true);  // attached once, not twice
  eng::Debug::Log("after");
  // Each switch logs its line; the line after them is captured once.
  EXPECT_EQ(logs->Text(false, false, false),
            "[Log] : Did set logging enabled to: True\n[Log] : Did set logging enabled to: True\n[Log] : after");
  // The switch is stored as an integer, which the second viewer below picks up when it is created.
  EXPECT_EQ(eng::Prefs::GetInt(LogsDisplay::showDebugLogsKey), 1);
  // A later viewer (the next launch) starts capturing at once.
  eng::GameObject* other = eng::GameObject::Create("Other");
  auto* second = other->AddComponent<LogsDisplay>();
  EXPECT_TRUE(second->showDebugLogs());
  logs->SetLogsEnabled(false);
  // Counted after switching off, so whatever the switch itself logged does not affect the
  // comparison.
  const size_t kept = logs->entryCount();
  eng::Debug::Log("ignored");
  EXPECT_EQ(logs->entryCount(), kept);
  EXPECT_EQ(logs->Text(false, false, false).find("ignored"), std::string::npos);
}

TEST_F(LogsDisplayFixture, ViewerShowsTheFilteredNewestLinesOnlyWhileOpen) {
  Make(150);
  logs->maxShownLines = 3;
  logs->SetLogsEnabled(true);
  for (int i = 0; i < 200; ++i) eng::Debug::Log("info " + std::to_string(i));
  eng::Debug::LogWarning("warn");
  eng::Debug::LogError("err");
  // The switch line, 200 infos, the warning and the error make 203 entries, so the oldest 53 are
  // gone.
  EXPECT_EQ(logs->entryCount(), 150u);
  world.Tick(1 / 60.f);
  EXPECT_EQ(logs->shownText(), "") << "the viewer is closed: nothing is written";
  logs->ToggleUI();
  world.Tick(1 / 60.f);
  EXPECT_EQ(logs->shownText(),
            "[Log] : info 199\n<color=#FF7700>[Warning] : warn</color>\n<color=#FF0000>[Error] : err</color>");
  // The Text component receives the same string that the viewer reports.
  EXPECT_EQ(logs->debugLogs->text, logs->shownText());
  logs->ToggleShowLogsDefault(false);
  logs->ToggleShowLogsError(false);
  world.Tick(1 / 60.f);
  // Filtering comes before the limit of 3 lines: the warning shows although newer and older
  // entries are hidden.
  EXPECT_EQ(logs->shownText(), "<color=#FF7700>[Warning] : warn</color>");
  // The copy is whole: unfiltered, uncoloured.
  logs->Copy(false);
  const std::string copied = eng::Platform::clipboard();
  // rfind from position 0 tests for a prefix. The 53 dropped entries are the switch line and infos
  // 0 to 51, so the copy starts at info 52, and the limit of 3 shown lines does not apply to it.
  EXPECT_EQ(copied.rfind("[Log] : info 52\n", 0), 0u) << copied.substr(0, 40);
  EXPECT_NE(copied.find("[Warning] : warn\n[Error] : err"), std::string::npos);
  logs->Clear();
  // The shown text is rewritten on a tick, so one is needed before checking that it is empty.
  world.Tick(1 / 60.f);
  EXPECT_EQ(logs->entryCount(), 0u);
  EXPECT_EQ(logs->shownText(), "");
}

}  // namespace

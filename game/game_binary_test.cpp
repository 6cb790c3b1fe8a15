// The game binary as a player or CI starts it.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/temp_dir.h"

namespace {
int Launch(const std::string& args, const std::string& redirect = ">/dev/null 2>&1") {
  std::string cmd = std::string(DS_GAME_BINARY) + " " + args + " " + redirect;
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game as a child process, its stderr in a file.
struct Child {
  pid_t pid = -1;

  Child(const std::vector<std::string>& args, const std::string& stderrPath) {
    // Everything the child needs is made before fork: after it, only exec-safe calls.
    std::vector<char*> argv{const_cast<char*>(DS_GAME_BINARY)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
      dup2(open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      dup2(open("/dev/null", O_WRONLY), 1);
      execv(DS_GAME_BINARY, argv.data());
      _exit(127);
    }
  }
  // True once the game catches `sig` (its handler is in place), polled from /proc.
  bool WaitUntilCatching(int sig, std::chrono::seconds limit = std::chrono::seconds(20)) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
      for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The exit status as a shell shows it: the exit code, or 128 + the signal that killed it.
  int Wait() {
    int st = 0;
    waitpid(pid, &st, 0);
    pid = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};
}  // namespace

TEST(GameBinary, HeadlessFramesExitZeroAndABadFlagExitsTwo) {
  eng::testing::TempDir tmp;
  EXPECT_EQ(Launch("--headless --frames 30 --autoplay --data-dir " + tmp.str()), 0);
  EXPECT_EQ(Launch("--definitely-not-a-flag"), 2);
  EXPECT_EQ(Launch("--frames"), 2);
  EXPECT_EQ(Launch("--fps 0"), 2);
}

TEST(GameBinary, RendersTheDemoAndWritesAScreenshot) {
  // CTest runs this with SDL's offscreen video driver: a real GL context, no display.
  eng::testing::TempDir tmp;
  std::string png = tmp.str() + "/shot.png";
  ASSERT_EQ(Launch("--demo --frames 20 --screenshot " + png + " --data-dir " + tmp.str()), 0);
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST(GameBinary, SigintAndSigtermQuitCleanlyAndKeepWhatWasSaved) {
  struct Case {
    const char* mode;
    std::vector<std::string> args;
    int sig;
  } cases[] = {
      {"headless, SIGTERM", {"--headless", "--autoplay", "--frames", "1000000000"}, SIGTERM},
      {"headless, SIGINT", {"--headless", "--frames", "1000000000"}, SIGINT},
      {"window, SIGTERM", {"--demo", "--frames", "1000000000"}, SIGTERM},
      {"window uncapped, SIGINT", {"--demo", "--uncapped"}, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    eng::testing::TempDir tmp;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", tmp.str()});
    Child game(args, tmp.str() + "/stderr.txt");
    ASSERT_TRUE(game.WaitUntilCatching(c.sig));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into the frame loop
    kill(game.pid, c.sig);
    EXPECT_EQ(game.Wait(), 0) << ReadFile(tmp.path() / "stderr.txt");
    // The launch count, set at start-up, is on disk.
    EXPECT_NE(ReadFile(tmp.path() / "prefs.json").find("\"launchCount\": 1"), std::string::npos)
        << ReadFile(tmp.path() / "prefs.json");
  }
}

TEST(GameBinary, AWindowedRunKeepsToTheFrameRate) {
  // Offscreen has no vsync: only the game's own pacing holds 30 frames to a second.
  eng::testing::TempDir tmp;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Launch("--demo --frames 30 --fps 30 --data-dir " + tmp.str()), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST(GameBinary, WithoutASoundCardStartsWithOneWarningAndNoDriverNoise) {
  // SDL's choice of driver, as on a player's machine; where a card exists it simply opens.
  eng::testing::TempDir tmp;
  const std::string err = tmp.str() + "/stderr.txt";
  unsetenv("SDL_AUDIODRIVER");
  const int rc = Launch("--demo --frames 1 --data-dir " + tmp.str(), ">/dev/null 2>" + err);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(rc, 0);
  const std::string text = ReadFile(err);
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  int audioLines = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) audioLines += line.find("Audio") != std::string::npos;
  EXPECT_LE(audioLines, 1) << text;
}

// The game binary as a player or CI starts it.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/temp_dir.h"

namespace {
int Launch(const std::string& args, const std::string& redirect = ">/dev/null 2>&1") {
  // `timeout`: a hang fails the test rather than stalling the suite.
  std::string cmd = "timeout 120 " + std::string(DS_GAME_BINARY) + " " + args + " " + redirect;
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The race lines a --races run printed, parsed; a line that is not JSON fails the test.
std::vector<nlohmann::json> RaceLines(const std::filesystem::path& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream text(ReadFile(out));
  for (std::string line; std::getline(text, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    if (!j.is_discarded()) lines.push_back(j);
  }
  return lines;
}

// A shell redirection of the game's output and errors into files.
std::string Redirect(const std::filesystem::path& out, const std::string& err = "/dev/null") {
  std::string r = ">";
  r.append(out.string()).append(" 2>").append(err);
  return r;
}

nlohmann::json SaveOf(const std::filesystem::path& dir) { return nlohmann::json::parse(ReadFile(dir / "save.json")); }

// Coins and upgrade levels of a save, in a form that compares whole.
std::map<std::string, int64_t> InventoryOf(const nlohmann::json& save) {
  std::map<std::string, int64_t> m;
  const auto& keys = save["inventory"]["keys"];
  const auto& values = save["inventory"]["values"];
  for (size_t i = 0; i < keys.size(); ++i)
    m[std::to_string(keys[i]["type"].get<int>()) + ":" + keys[i]["id"].get<std::string>()] = values[i].get<int64_t>();
  return m;
}

// The game as a child process, its stderr in a file.
struct Child {
  pid_t pid = -1;

  Child(const std::vector<std::string>& args, const std::string& stderrPath,
        const std::string& stdoutPath = "/dev/null") {
    // Everything the child needs is made before fork: after it, only exec-safe calls.
    std::vector<char*> argv{const_cast<char*>(DS_GAME_BINARY)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
      dup2(open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      dup2(open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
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

TEST(GameBinary, TheSandboxRunsHeadlessAndWindowed) {
  eng::testing::TempDir tmp;
  EXPECT_EQ(Launch("--sandbox --headless --frames 300 --data-dir " + tmp.str()), 0);
  const std::string png = tmp.str() + "/sandbox.png";
  ASSERT_EQ(Launch("--sandbox --frames 120 --screenshot " + png + " --data-dir " + tmp.str()), 0);
  EXPECT_GT(std::filesystem::file_size(png), 10000u);
  EXPECT_EQ(Launch("--sandbox --demo"), 2);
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
      {"headless races, SIGHUP", {"--headless", "--races", "1000000"}, SIGHUP},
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

TEST(GameBinary, SighupQuitsWithEveryCoinOfTheFinishedRacesSaved) {
  eng::testing::TempDir tmp;
  const std::string out = tmp.str() + "/out.txt";
  Child game({"--headless", "--races", "1000000", "--data-dir", tmp.str()}, tmp.str() + "/stderr.txt", out);
  ASSERT_TRUE(game.WaitUntilCatching(SIGHUP));
  // A few races in, then the terminal goes away.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (RaceLines(out).size() < 3 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(game.pid, SIGHUP);
  ASSERT_EQ(game.Wait(), 0) << ReadFile(tmp.path() / "stderr.txt");
  const auto lines = RaceLines(out);
  ASSERT_GE(lines.size(), 3u);
  // Every race reported reached the file: the level saved is the one after the last race won.
  int64_t level = 1;
  for (const auto& l : lines) level = l["result"] == "won" ? l["level"].get<int64_t>() + 1 : level;
  const auto inventory = InventoryOf(SaveOf(tmp.path()));
  EXPECT_EQ(inventory.count("11:") ? inventory.at("11:") + 1 : 1, level);
}

// True once some process holds the data directory's lock (polled with a lock attempt of our own).
bool WaitUntilLocked(const std::filesystem::path& dir) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    int fd = open((dir / "downslide.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      close(fd);
      if (busy) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(GameBinary, ASecondGameOnTheSameDataDirectoryIsRefusedUntilTheFirstEnds) {
  for (int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(sig == SIGTERM ? "first quits" : "first is killed");
    eng::testing::TempDir tmp, other;
    Child first({"--headless", "--autoplay", "--frames", "1000000000", "--data-dir", tmp.str()},
                tmp.str() + "/stderr.txt");
    ASSERT_TRUE(WaitUntilLocked(tmp.path()));
    const std::string err = tmp.str() + "/second.txt";
    EXPECT_EQ(Launch("--headless --frames 5 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt", err)), 3);
    EXPECT_NE(ReadFile(err).find("the game is already running with the data directory " + tmp.str()), std::string::npos)
        << ReadFile(err);
    // Another directory is another player.
    EXPECT_EQ(Launch("--headless --frames 5 --data-dir " + other.str()), 0);
    kill(first.pid, sig);
    EXPECT_EQ(first.Wait(), sig == SIGTERM ? 0 : 128 + SIGKILL);
    // The kernel let go of the lock with the process, however it ended.
    EXPECT_EQ(Launch("--headless --frames 5 --data-dir " + tmp.str()), 0);
  }
}

TEST(GameBinary, AClosedOutputPipeDoesNotEndTheGameBeforeItSaves) {
  eng::testing::TempDir tmp;
  // `head` exits after the first byte: every later race line meets a closed pipe.
  const std::string cmd = std::string("bash -c '") + DS_GAME_BINARY + " --headless --races 3 --data-dir " + tmp.str() +
                          " 2>/dev/null | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}'";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << "141 would be death by SIGPIPE";
  EXPECT_FALSE(InventoryOf(SaveOf(tmp.path())).empty()) << "the races' coins and upgrades are saved";
}

TEST(GameBinary, AWindowedRunKeepsToTheFrameRate) {
  // Offscreen has no vsync: only the game's own pacing holds 30 frames to a second.
  eng::testing::TempDir tmp;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Launch("--demo --frames 30 --fps 30 --data-dir " + tmp.str()), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  // The game scene asks for 60 frames a second when it wakes; the command line still wins.
  const auto game = std::chrono::steady_clock::now();
  ASSERT_EQ(Launch("--frames 30 --fps 20 --data-dir " + tmp.str()), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - game, std::chrono::milliseconds(1400));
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

TEST(GameBinary, TheBotPlaysRacesHeadlessAndTheProgressIsKept) {
  eng::testing::TempDir tmp, again;
  const std::string flags = "--headless --races 2 --seed 7 --data-dir ";
  ASSERT_EQ(Launch(flags + tmp.str(), Redirect(tmp.path() / "out.txt", tmp.str() + "/err.txt")), 0)
      << ReadFile(tmp.path() / "err.txt");
  const auto lines = RaceLines(tmp.path() / "out.txt");
  ASSERT_EQ(lines.size(), 2u);
  // The bot plays the highest level reached: a win moves it on, and the new level starts
  // without a best distance.
  int64_t best = 0, coins = 0, level = 1;
  for (const auto& l : lines) {
    for (const char* key : {"level", "seed", "result", "distance", "coins", "duration"})
      EXPECT_TRUE(l.contains(key)) << key << " missing in " << l.dump();
    EXPECT_EQ(l["level"], level);
    EXPECT_TRUE(l["result"] == "won" || l["result"] == "lost") << l.dump();
    EXPECT_GT(l["distance"].get<int64_t>(), 0) << "the bot leaves the start: " << l.dump();
    EXPECT_GT(l["duration"].get<double>(), 0.0);
    if (l["result"] == "won") {
      best = 0;
      ++level;
    } else {
      best = std::max(best, l["distance"].get<int64_t>());
    }
    coins += l["coins"].get<int64_t>();
  }
  EXPECT_GT(coins, 0);
  const nlohmann::json save = SaveOf(tmp.path());
  EXPECT_EQ(save["bestScoreDist"].get<int64_t>(), best);
  const auto inventory = InventoryOf(save);
  int64_t upgrades = 0;
  for (const auto& [key, count] : inventory) upgrades += key.rfind("20:", 0) == 0 ? count : 0;
  EXPECT_GT(upgrades, 0) << "the bot buys upgrades with what it collects";

  // Same save, seed and flags: the same races.
  ASSERT_EQ(Launch(flags + again.str(), Redirect(again.path() / "out.txt")), 0);
  EXPECT_EQ(ReadFile(again.path() / "out.txt"), ReadFile(tmp.path() / "out.txt"));

  // The next launch reads the progress back: a run that only shows the menu keeps every coin,
  // upgrade and the best distance, and the bot's next race starts from them.
  ASSERT_EQ(Launch("--headless --frames 30 --data-dir " + tmp.str()), 0);
  EXPECT_EQ(InventoryOf(SaveOf(tmp.path())), inventory);
  EXPECT_EQ(SaveOf(tmp.path())["bestScoreDist"].get<int64_t>(), best);
  ASSERT_EQ(Launch("--headless --races 1 --data-dir " + tmp.str(), Redirect(tmp.path() / "out2.txt")), 0);
  ASSERT_EQ(RaceLines(tmp.path() / "out2.txt").size(), 1u);
  int64_t upgradesAfter = 0;
  for (const auto& [key, count] : InventoryOf(SaveOf(tmp.path())))
    upgradesAfter += key.rfind("20:", 0) == 0 ? count : 0;
  EXPECT_GE(upgradesAfter, upgrades);
  EXPECT_GE(SaveOf(tmp.path())["bestScoreDist"].get<int64_t>(), best);
}

TEST(GameBinary, LevelFlagPicksTheLevelAndABadRaceCountIsRefused) {
  eng::testing::TempDir tmp;
  ASSERT_EQ(Launch("--headless --races 1 --level 3 --seed 2 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt")),
            0);
  const auto lines = RaceLines(tmp.path() / "out.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_EQ(Launch("--races 0"), 2);
  EXPECT_EQ(Launch("--races x"), 2);
}

TEST(GameBinary, EveryBadNumberIsExitTwoWithTheReasonAtOnce) {
  eng::testing::TempDir tmp;
  struct Case {
    std::string args;
    std::string reason;
  } cases[] = {
      {"--headless --races 512409557603044", "--races expects a number of races from 1 to 1000000"},
      {"--headless --screenshot x.png --races 3", "--screenshot needs a window"},
      {"--headless --data-dir ''", "--data-dir needs a directory"},
      {"--preview --level x --out " + tmp.str() + "/p", "--level expects a level number from 1"},
      {"--preview --level 0 --out " + tmp.str() + "/p", "--level expects a level number from 1"},
      {"--preview --seed x --out " + tmp.str() + "/p", "--seed expects a signed 32-bit integer"},
      {"--preview --seed 99999999999", "--seed expects a signed 32-bit integer"},
      {"--preview --level", "a value is needed after \"--level\""},
      {"--preview --bogus 1", "unknown option \"--bogus\""},
      {"--preview --levels 5-2 --out " + tmp.str() + "/p", "--levels expects a range A-B"},
      {"--preview --levels 1-99 --out " + tmp.str() + "/p", "at most 60 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string err = tmp.str() + "/err.txt";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Launch(c.args, Redirect(tmp.path() / "out.txt", err)), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "refused before running";
    EXPECT_NE(ReadFile(err).find(c.reason), std::string::npos) << ReadFile(err);
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "p.png"));
}

TEST(GameBinary, ABadSaveFileIsReportedAndTheGameStarts) {
  eng::testing::TempDir tmp;
  std::ofstream(tmp.path() / "save.json") << "{\"inventory\": [broken";
  const std::string err = tmp.str() + "/err.txt";
  ASSERT_EQ(Launch("--headless --races 1 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt", err)), 0);
  const std::string text = ReadFile(err);
  EXPECT_NE(text.find("Saved data is unreadable: " + tmp.str() + "/save.json"), std::string::npos) << text;
  EXPECT_EQ(RaceLines(tmp.path() / "out.txt").size(), 1u);
  // The broken file is kept aside, not written over.
  EXPECT_EQ(ReadFile(tmp.path() / "save.json.corrupt-1"), "{\"inventory\": [broken");
}

TEST(GameBinary, FifosWhereTheFilesShouldBeNeitherHangNorLoseAnything) {
  eng::testing::TempDir tmp;
  for (const char* name : {"save.json", "prefs.json", "analytics.jsonl"})
    ASSERT_EQ(mkfifo((tmp.path() / name).c_str(), 0600), 0) << name;
  const std::string err = tmp.str() + "/err.txt";
  const int rc = Launch("--headless --races 1 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt", err));
  ASSERT_EQ(rc, 0) << ReadFile(err);
  EXPECT_EQ(RaceLines(tmp.path() / "out.txt").size(), 1u);
  EXPECT_GT(InventoryOf(SaveOf(tmp.path()))["0:"], 0) << "the race's coins are saved in a real file";
  EXPECT_NE(ReadFile(err).find(tmp.str() + "/save.json is not a regular file"), std::string::npos) << ReadFile(err);
}

TEST(GameBinary, TheWindowShowsTheMainMenuAndARace) {
  // Offscreen video driver: a real GL context. The pictures are for a person to look at too;
  // the test checks they were written and differ.
  eng::testing::TempDir tmp;
  const std::string menu = tmp.str() + "/menu.png", race = tmp.str() + "/race.png";
  ASSERT_EQ(Launch("--frames 60 --screenshot " + menu + " --data-dir " + tmp.str()), 0);
  ASSERT_EQ(Launch("--frames 240 --autoplay --screenshot " + race + " --data-dir " + tmp.str()), 0);
  ASSERT_TRUE(std::filesystem::exists(menu));
  ASSERT_TRUE(std::filesystem::exists(race));
  EXPECT_GT(std::filesystem::file_size(menu), 10000u);
  EXPECT_NE(ReadFile(menu), ReadFile(race));
  if (const char* keep = std::getenv("DS_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(menu, std::string(keep) + "/menu.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(race, std::string(keep) + "/race.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(GameBinary, ABrokenContentFileIsNamedAndTheGameStillRaces) {
  eng::testing::TempDir tmp;
  const std::filesystem::path content = tmp.path() / "content";
  std::filesystem::copy(DS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "defs/upgrades/fuel.json") << "{\"type\": \"UpgradableStat\", \"costs\": [1,";
  setenv("DOWNSLIDE_CONTENT_DIR", content.c_str(), 1);
  const std::string err = tmp.str() + "/err.txt";
  const int rc = Launch("--headless --races 1 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt", err));
  unsetenv("DOWNSLIDE_CONTENT_DIR");
  ASSERT_EQ(rc, 0) << ReadFile(err);
  const std::string text = ReadFile(err);
  EXPECT_NE(text.find((content / "defs/upgrades/fuel.json").string() + ": malformed JSON"), std::string::npos) << text;
  // Without fuel the race ends at once, but it is played, reported and left like any other.
  const auto lines = RaceLines(tmp.path() / "out.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["result"], "lost");
}

namespace {

// The level designer's check from the game binary: a preview of a level and its summary.
TEST(GameBinary, PreviewWritesALevelsPictureAndSummary) {
  eng::testing::TempDir tmp;
  const auto prefix = tmp.path() / "level4";
  ASSERT_EQ(Launch("--preview --level 4 --seed 9 --out " + prefix.string()), 0);
  ASSERT_TRUE(std::filesystem::exists(prefix.string() + ".png"));
  const auto summary = nlohmann::json::parse(ReadFile(prefix.string() + ".json"));
  EXPECT_EQ(summary["level"], 4);
  EXPECT_EQ(summary["gameSeed"], 9);
  EXPECT_GE(summary["sections"].size(), 3u);
  EXPECT_GT(summary["raceLength"].get<double>(), 100.0);
  for (const auto& name : summary["sections"]) EXPECT_EQ(name.get<std::string>().find('('), std::string::npos) << name;
  // The race of the same level, seed and save is built from the seed the preview names.
  ASSERT_EQ(Launch("--headless --races 1 --level 4 --seed 9 --data-dir " + tmp.str(), Redirect(tmp.path() / "out.txt")),
            0);
  const auto lines = RaceLines(tmp.path() / "out.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["seed"], summary["seed"]);
}

// A contact sheet of several levels for review, and one section raced on its own.
TEST(GameBinary, PreviewSheetAndOneSectionRace) {
  eng::testing::TempDir tmp;
  const auto prefix = tmp.path() / "sheet";
  ASSERT_EQ(Launch("--preview --levels 2-4 --seed 3 --out " + prefix.string()), 0);
  ASSERT_TRUE(std::filesystem::exists(prefix.string() + ".png"));
  const auto sheet = nlohmann::json::parse(ReadFile(prefix.string() + ".json"));
  ASSERT_EQ(sheet["levels"].size(), 3u);
  EXPECT_EQ(sheet["levels"][0]["level"], 2);
  EXPECT_EQ(sheet["levels"][2]["level"], 4);

  ASSERT_EQ(Launch("--headless --races 1 --section rollers --seed 3 --data-dir " + tmp.str(),
                   Redirect(tmp.path() / "out.txt")),
            0);
  const auto lines = RaceLines(tmp.path() / "out.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0]["distance"].get<int>(), 400) << "one section between the start and the finish";
  const std::string err = tmp.str() + "/err.txt";
  EXPECT_EQ(
      Launch("--headless --races 1 --section ../core --data-dir " + tmp.str(), Redirect(tmp.path() / "o2.txt", err)),
      1);
  EXPECT_NE(ReadFile(err).find("no section named \"../core\""), std::string::npos) << ReadFile(err);
}

}  // namespace

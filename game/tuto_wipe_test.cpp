// A game killed during the tutorial starts from nothing at the next launch: the binary, a real
// kill and a relaunch on the same data directory.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/temp_dir.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The save as JSON, or null while it is missing or being replaced.
nlohmann::json SaveOf(const std::filesystem::path& file) {
  return nlohmann::json::parse(ReadFile(file), nullptr, false, true);
}

int64_t Count(const nlohmann::json& save, int category) {
  if (!save.is_object() || !save.contains("inventory")) return 0;
  const auto& keys = save["inventory"]["keys"];
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i]["type"] == category) return save["inventory"]["values"][i].get<int64_t>();
  return 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv{const_cast<char*>(DS_GAME_BINARY)};
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    execv(DS_GAME_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

constexpr int kCurrency = 0, kLevel = 11, kUpgrade = 20;

TEST(TutoWipe, AGameKilledDuringTheTutorialStartsAgainFromNothingAndKeepsTheBackup) {
  eng::testing::TempDir tmp;
  const auto save = tmp.path() / "save.json";
  // A player with progress (coins, an upgrade, a best distance) who has not seen the tutorial.
  std::ofstream(save) << R"({"inventory":{"keys":[{"type":0,"id":""},{"type":20,"id":"maxSpeed"}],"values":[1234,2]},)"
                      << R"("bestScoreDist":300,"tutoData":{"started":false,"ended":false}})";
  // The game opens on the tutorial's first step behind the main menu, and is killed there.
  pid_t game = Spawn({"--headless", "--frames", "1000000", "--data-dir", tmp.str()}, tmp.str() + "/run1.txt");
  ASSERT_GT(game, 0);
  bool started = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!started && std::chrono::steady_clock::now() < until) {
    const nlohmann::json s = SaveOf(save);
    started = s.is_object() && s["tutoData"]["started"].get<bool>();
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(game, SIGKILL);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(started) << ReadFile(tmp.path() / "run1.txt");
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
  const nlohmann::json left = SaveOf(save);
  ASSERT_TRUE(left.is_object());
  EXPECT_FALSE(left["tutoData"]["ended"].get<bool>());
  EXPECT_EQ(Count(left, kCurrency), 1234) << "the killed run kept the progress";

  // The next launch wipes the progress and the tutorial starts again from its first step. One
  // frame: the wipe and the new start are the one write of the run.
  const std::string relaunch = "timeout 60 " + std::string(DS_GAME_BINARY) + " --headless --frames 1 --data-dir " +
                               tmp.str() + " > " + tmp.str() + "/run2.txt 2>&1";
  ASSERT_EQ(std::system(relaunch.c_str()), 0) << ReadFile(tmp.path() / "run2.txt");
  const nlohmann::json wiped = SaveOf(save);
  ASSERT_TRUE(wiped.is_object());
  EXPECT_EQ(Count(wiped, kCurrency), 0);
  EXPECT_EQ(Count(wiped, kUpgrade), 0);
  EXPECT_EQ(wiped["bestScoreDist"], 0);
  EXPECT_TRUE(wiped["tutoData"]["started"].get<bool>()) << "started again at the first warm-up";
  EXPECT_FALSE(wiped["tutoData"]["ended"].get<bool>());
  EXPECT_NE(ReadFile(tmp.path() / "run2.txt").find("Tuto Step 0 : play"), std::string::npos);
  // The saved-data layer kept the record it replaced, as before any write.
  const nlohmann::json backup = SaveOf(tmp.path() / "save.json.bak");
  ASSERT_TRUE(backup.is_object());
  EXPECT_EQ(Count(backup, kCurrency), 1234);

  // A run that ends the tutorial is not wiped again.
  const std::string play = "timeout 120 " + std::string(DS_GAME_BINARY) + " --headless --races 2 --seed 3 --data-dir " +
                           tmp.str() + " > " + tmp.str() + "/run3.txt 2>/dev/null";
  ASSERT_EQ(std::system(play.c_str()), 0);
  ASSERT_TRUE(SaveOf(save)["tutoData"]["ended"].get<bool>()) << ReadFile(tmp.path() / "run3.txt");
  const int64_t level = Count(SaveOf(save), kLevel);
  ASSERT_EQ(std::system(relaunch.c_str()), 0);
  EXPECT_EQ(Count(SaveOf(save), kLevel), level);
}

}  // namespace

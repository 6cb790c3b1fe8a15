#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"
#include "profile/saved_data/saved_data_controller.h"
#include "toolkit/inventory/persitant_data_utils.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Ovix::MoxaToolkit::Inventory::PersitantDataUtils;

// Parses a file the save-loop helper wrote; every record it writes is self-consistent.
void ExpectLoopRecord(const std::string& path, int64_t atLeast) {
  SavedData d;
  Ovix::MoxaToolkit::Inventory::LoadFailure f;
  ASSERT_TRUE(PersitantDataUtils::LoadFromPath(path, d, &f)) << f.error;
  const int64_t coins = d.inventory.GetCount(SavedDataTUType::CURRENCY);
  EXPECT_GE(coins, atLeast);  // the old record or a newer one, never an older one
  EXPECT_EQ(d.bestScoreDist, coins);
  EXPECT_EQ(static_cast<int64_t>(d.levelsData.size()), coins % 40);
}

TEST(SavedDataDurabilityTest, AKillNeverLeavesATornOrLostFile) {
  eng::testing::TempDir dir;
  const std::string file = (dir.path() / "save.json").string();
  eng::Debug::SetStderrEnabled(false);
  eng::LogCapture quiet;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int64_t before = 0;
  int64_t maxSeen = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string dirArg = dir.str();
    char* argv[] = {const_cast<char*>(DS_SAVE_LOOP_HELPER), const_cast<char*>(dirArg.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, DS_SAVE_LOOP_HELPER, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char line[64] = {};
    FILE* in = ::fdopen(out[0], "r");
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr) << "the helper did not start";
    long long loaded = -1;
    ASSERT_EQ(std::sscanf(line, "ready %lld", &loaded), 1) << line;
    EXPECT_GE(loaded, before);  // what the last killed run left was loaded, not lost
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(in);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended on its own";
    // A kill before the very first write (a slow machine, the sanitizer build) leaves no file;
    // with nothing saved yet nothing is lost. Once a record exists it must always be there.
    if (before == 0 && loaded == 0 && !fs::exists(file)) continue;
    ASSERT_NO_FATAL_FAILURE(ExpectLoopRecord(file, loaded));
    if (fs::exists(file + ".bak")) {
      ASSERT_NO_FATAL_FAILURE(ExpectLoopRecord(file + ".bak", 0));
    }
    SavedData d;
    PersitantDataUtils::LoadFromPath(file, d);
    before = d.inventory.GetCount(SavedDataTUType::CURRENCY);
    maxSeen = std::max(maxSeen, before);
    ASSERT_FALSE(fs::exists(file + ".corrupt-1"));
  }
  EXPECT_GT(maxSeen, 200);  // the helper really saved while it was being killed
}

// Makes writes into dir fail: a tiny tmpfs filled up where mounts are allowed, else a file-size
// limit. Undone by the destructor.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& dir) : dir_(dir) {
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0)
      mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void Fill() {
    if (mounted_) {
      const std::string filler = (dir_ / "filler").string();
      int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const std::string block(4096, 'x');
      while (::write(fd, block.data(), block.size()) > 0) {
      }
      ::close(fd);
    } else {
      std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit small = saved_;
      small.rlim_cur = 64;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
  }
  void Free() {
    if (mounted_)
      fs::remove(dir_ / "filler");
    else
      ::setrlimit(RLIMIT_FSIZE, &saved_);
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
  rlimit saved_{};
};

TEST(SavedDataDurabilityTest, AFailedWriteKeepsTheOldFileAndTheNextSaveRetries) {
  eng::testing::TempDir tmp;
  const fs::path dir = tmp.path() / "data";
  fs::create_directories(dir);
  FullDisk disk(dir);
  eng::LogCapture log;
  eng::World world(eng::WorldConfig{.dataDir = dir.string()});
  auto* c = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
  c->dataPath = "save.json";
  const std::string file = (dir / "save.json").string();
  c->SavedData();
  ASSERT_TRUE(c->Flush());
  c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
  c->SaveData();
  ASSERT_TRUE(c->Flush());  // a backup exists now
  const std::string old = *eng::ReadFile(file);

  disk.Fill();
  // Bigger than the page the backup's rotation frees.
  for (int i = 0; i < 150; ++i) c->SavedData().playerSkins.customizablesList.push_back({{"Skin" + std::to_string(i)}});
  c->SaveData();
  EXPECT_FALSE(c->Flush());
  for (int i = 0; i < 3; ++i) {  // more saves while the disk stays full
    c->SavedData().bestScoreDist = i;
    c->SaveData();
    EXPECT_FALSE(c->Flush());
  }
  disk.Free();
  EXPECT_EQ(log.CountContaining("Saving data to " + file + " failed: "), 1)
      << "once per run of failures; " << (disk.mounted() ? "tmpfs" : "file size limit");
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "save.json" || e.path().filename() == "save.json.bak") << e.path();
  EXPECT_EQ(*eng::ReadFile(file), old);
  EXPECT_EQ(c->SavedData().playerSkins.customizablesList.size(), 150u);  // memory keeps the change

  c->SavedData().bestScoreDist = 9;
  c->SaveData();
  ASSERT_TRUE(c->Flush());
  EXPECT_TRUE(log.Contains("Saving data to " + file + " works again"));
  SavedData back;
  ASSERT_TRUE(PersitantDataUtils::LoadFromPath(file, back));
  EXPECT_EQ(back.playerSkins.customizablesList.size(), 150u);
  EXPECT_EQ(back.bestScoreDist, 9);
}

}  // namespace

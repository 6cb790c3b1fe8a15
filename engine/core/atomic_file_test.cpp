/*
 * Exercises the atomic file functions on a real file system, with each test working in its own
 * temporary directory. Several tests compare the complete directory listing from Names, so a
 * forgotten temporary shows up as an extra entry. Failures that need a changed resource limit or
 * user are provoked in a forked child through InChild, after which the parent inspects the files
 * left behind. The race test instead runs writers and a reader as threads of one process.
 */
#include "engine/core/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/temp_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& dir) {
  // A set makes comparisons independent of directory order. Subdirectories are listed by name but
  // not entered.
  std::set<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// Differs from the 0, 1 and 2 that the child's own checks return.
constexpr int kSkipped = 77;

// Runs fn in a child process (for limits and identities the test process must not keep) and
// returns its exit code; fn returns 0 on success, kSkipped when the check cannot be made here.
int InChild(const std::function<int()>& fn) {
  pid_t pid = fork();
  // _exit skips the exit handlers and buffered output inherited from the parent, which must run
  // only there.
  if (pid == 0) _exit(fn());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal yields 128 plus its number, so signal 9 gives 137 and a crash
  // cannot pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Root ignores permission bits: drop to an unprivileged user so they apply.
bool BecomeUnprivileged() {
  if (geteuid() != 0) return true;
  // Groups go first: after setuid the process no longer has the right to change them.
  return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

}  // namespace

TEST(AtomicFile, ASymlinkAtTheOldTemporaryNameIsNeverFollowed) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  std::string victim = tmp.str() + "/victim";
  ASSERT_TRUE(WriteFileAtomic(victim, "precious"));
  // A writer using the fixed name path + ".tmp" would write through this link into victim. The
  // real temporary has a dash and 16 digits after .tmp, so the link must survive untouched.
  fs::create_symlink(victim, path + ".tmp");
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(path, "{\"a\": 1}", &err)) << err;
  EXPECT_EQ(*ReadFile(victim), "precious");
  EXPECT_EQ(*ReadFile(path), "{\"a\": 1}");
  EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
  EXPECT_EQ(Names(tmp.path()), (std::set<std::string>{"prefs.json", "prefs.json.tmp", "victim"}))
      << "no temporary file is left behind";
}

TEST(AtomicFile, RacingWritersAlwaysLeaveOneWholeFile) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/save.json";
  const int kWriters = 4, kRounds = 40;
  std::vector<std::string> contents;
  // Each writer has its own letter and length, 65536 to 65539 bytes, so a cut file or a blend of
  // two writers matches no entry.
  for (int w = 0; w < kWriters; ++w) contents.push_back(std::string(64 * 1024 + w, static_cast<char>('a' + w)));
  // The file has to exist before the reader starts, or its absence would be counted as torn.
  ASSERT_TRUE(WriteFileAtomic(path, contents[0]));

  std::atomic<bool> done{false};
  std::atomic<int> failures{0}, torn{0};
  std::thread reader([&] {
    while (!done) {
      auto text = ReadFile(path);
      if (!text || std::find(contents.begin(), contents.end(), *text) == contents.end()) ++torn;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int r = 0; r < kRounds; ++r)
        if (!WriteFileAtomic(path, contents[w])) ++failures;
    });
  for (auto& t : writers) t.join();
  // Set only after every writer has been joined, so the reader keeps checking while any of them is
  // still at work.
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0) << "a reader saw a missing, empty or partial file";
  EXPECT_NE(std::find(contents.begin(), contents.end(), *ReadFile(path)), contents.end());
  // After 4 × 40 + 1 = 161 writes, a single name may remain.
  EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"save.json"});
}

// Each way a write can fail: it says so, the old file stays whole and no temporary remains.
TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path& dir)> prepare;  // in the child; false: cannot test here
    const char* errorMentions;
  };
  // One mebibyte against the 4096-byte file size limit below: the write stops part way and the
  // next attempt fails. SIGXFSZ is ignored there because by default it would kill the child before
  // write could return an error.
  const std::string big(1 << 20, 'x');
  std::vector<Case> cases = {
      {"full disk",
       [](const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit lim{4096, RLIM_INFINITY};
         return setrlimit(RLIMIT_FSIZE, &lim) == 0;
       },
       "cannot write"},
      {"read-only directory",
       [](const fs::path& dir) {
         // Lets other users pass through the parent directory, so the child can still reach dir
         // after giving up root.
         fs::permissions(dir.parent_path(), fs::perms::owner_all | fs::perms::others_exec);
         // Root hands dir to the user it is about to become. For an ordinary user a failing chown
         // does not matter.
         if (chown(dir.c_str(), 65534, 65534) != 0 && geteuid() == 0) return false;
         if (chmod(dir.c_str(), 0555) != 0 || !BecomeUnprivileged()) return false;
         // Confirms that the directory really refuses writing; otherwise the case would prove
         // nothing.
         return access(dir.c_str(), W_OK) != 0;
       },
       "cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::TempDir tmp;
    fs::path dir = tmp.path() / "data";
    fs::create_directory(dir);
    std::string path = (dir / "save.json").string();
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    int rc = InChild([&] {
      if (!c.prepare(dir)) return kSkipped;
      std::string err;
      if (WriteFileAtomic(path, big, &err)) return 1;
      // The message must name both the failed step and the file.
      if (err.find(c.errorMentions) == std::string::npos || err.find("save.json") == std::string::npos) return 2;
      return 0;
    });
    // The child's 0555 belongs to the directory and outlives the child, so the parent restores
    // write access.
    chmod(dir.c_str(), 0755);
    if (rc == kSkipped) {
      ADD_FAILURE() << "could not set up the failure";
      continue;
    }
    EXPECT_EQ(rc, 0) << "1: reported success, 2: the error does not say what and where";
    EXPECT_EQ(*ReadFile(path), "old");
    EXPECT_EQ(Names(dir), std::set<std::string>{"save.json"});
  }
}

TEST(AtomicFile, AFailedRenameKeepsWhatIsInTheWay) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/save.json";
  // rename cannot put a file over a directory, so the write fails only at its last step before the
  // directory flush, with a complete temporary to clean up.
  fs::create_directories(path + "/inside");
  std::string err;
  EXPECT_FALSE(WriteFileAtomic(path, "new", &err));
  EXPECT_NE(err.find("cannot replace " + path), std::string::npos) << err;
  EXPECT_TRUE(fs::is_directory(path + "/inside"));
  EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"save.json"});
}

TEST(AtomicFile, ReadFileSaysWhatFailedAndWhere) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/f";
  std::string err;
  EXPECT_FALSE(ReadFile(path, &err));
  EXPECT_NE(err.find("cannot open " + path), std::string::npos) << err;
  ASSERT_TRUE(WriteFileAtomic(path, std::string(100, 'x')));
  // The limit is inclusive: 100 bytes pass at 100 and fail at 99.
  EXPECT_EQ(ReadFile(path, &err, 100)->size(), 100u);
  EXPECT_FALSE(ReadFile(path, &err, 99));
  EXPECT_NE(err.find(path + " is 100 bytes, more than the 99 allowed"), std::string::npos) << err;
  // Opening a directory for reading succeeds, so it is the file type check that refuses it.
  EXPECT_FALSE(ReadFile(tmp.str(), &err)) << "a directory";
  EXPECT_NE(err.find(tmp.str() + " is not a regular file"), std::string::npos) << err;
  // A FIFO with no writer would block a plain open forever.
  const std::string fifo = tmp.str() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadFile(fifo, &err));
  EXPECT_NE(err.find(fifo + " is not a regular file"), std::string::npos) << err;
  // This device never reaches an end, so without the type check the unlimited read would grow
  // until memory ran out.
  EXPECT_FALSE(ReadFile("/dev/zero", &err)) << "a device";
}

TEST(AtomicFile, StaleTemporariesGoAndNothingElse) {
  eng::testing::TempDir tmp;
  const fs::path d = tmp.path();
  // The first three names are removable. The others each miss the pattern: no temporary suffix,
  // four digits instead of 16, or a final g that is no hex digit.
  for (const char* name :
       {"save.json.tmp-0123456789abcdef", "prefs.json.tmp-fedcba9876543210", "save.json.bak.tmp", "save.json",
        "save.json.bak", "save.json.corrupt-1", "notes.tmp-1234", "x.tmp-0123456789abcdeg"})
    std::ofstream(d / name) << "x";
  // A link with a temporary's name goes neither itself nor through to its target.
  std::ofstream(d / "target") << "keep";
  fs::create_symlink(d / "target", d / "link.json.tmp-00000000000000aa");
  // The name matches but a directory is not a regular file, so it stays. The file placed in sub
  // shows that the scan does not descend.
  fs::create_directory(d / "dir.json.tmp-00000000000000bb");
  fs::create_directory(d / "sub");
  std::ofstream(d / "sub" / "save.json.tmp-0123456789abcdef") << "x";

  std::vector<std::string> removed = RemoveStaleTemporaries(tmp.str());
  // Removal follows directory order, which is unspecified.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"prefs.json.tmp-fedcba9876543210", "save.json.bak.tmp",
                                               "save.json.tmp-0123456789abcdef"}));
  EXPECT_EQ(Names(d), (std::set<std::string>{"save.json", "save.json.bak", "save.json.corrupt-1", "notes.tmp-1234",
                                             "x.tmp-0123456789abcdeg", "target", "link.json.tmp-00000000000000aa",
                                             "dir.json.tmp-00000000000000bb", "sub"}));
  EXPECT_EQ(*ReadFile(tmp.str() + "/target"), "keep");
  EXPECT_TRUE(fs::exists(d / "sub" / "save.json.tmp-0123456789abcdef"));
}

TEST(AtomicFile, SetAsideNeverReplacesAnEarlierCopy) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  // More copies than any fixed cap would allow, with gaps and look-alike names.
  for (int i = 1; i <= 1200; ++i)
    if (i % 97 != 0) std::ofstream(path + ".corrupt-" + std::to_string(i)) << "copy " << i;
  // Neither of these may influence the numbering: the first suffix is not a number, and the second
  // belongs to another file. Counting 5000 would make the next copy 5001.
  std::ofstream(path + ".corrupt-x12") << "not a copy";
  std::ofstream(tmp.str() + "/other.json.corrupt-5000") << "another file's copy";
  for (int round = 0; round < 3; ++round) {
    std::ofstream(path) << "bad " << round;
    std::string err;
    std::string kept = SetAsideCorruptFile(path, &err);
    // The highest copy is 1200, so the rounds give 1201, 1202 and 1203. The gaps at 97, 194 and so
    // on up to 1164 stay unfilled.
    EXPECT_EQ(kept, path + ".corrupt-" + std::to_string(1201 + round)) << err;
    EXPECT_FALSE(fs::exists(path));
  }
  for (int i = 1; i <= 1200; ++i) {
    if (i % 97 != 0) {
      // ASSERT stops at the first damaged copy instead of reporting up to 1188 of them.
      ASSERT_EQ(*ReadFile(path + ".corrupt-" + std::to_string(i)), "copy " + std::to_string(i));
    }
  }
  // Round 2 was the last, and 1201 + 2 = 1203, so the content confirms that each round's file went
  // to its own number.
  EXPECT_EQ(*ReadFile(path + ".corrupt-1203"), "bad 2");
  EXPECT_EQ(*ReadFile(path + ".corrupt-x12"), "not a copy");
}

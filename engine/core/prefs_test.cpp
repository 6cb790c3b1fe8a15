/*
 * Tests the preference store on real files in temporary directories, both through the Prefs front
 * on a World and through stores made directly. The usual pattern is to write with one store and
 * read with a second one on the same path, which shows what reached the disk rather than what is
 * in memory. Other tests first put damaged, oversized or unreadable files in place, then check the
 * log, the files left behind and the values still served. The last test covers the data directory
 * the World is given.
 */
#include "engine/core/prefs.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <grp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Each rename gives the file a new inode: the way to see whether it was rewritten.
ino_t Inode(const std::string& path) {
  struct stat st {};
  // 0 stands for a file that cannot be checked.
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// Captures the log without echoing the expected errors.
struct QuietLog : LogCapture {
  // The destructor turns the echo back on whatever it was before, so a nested QuietLog would end
  // the quiet of the outer one.
  QuietLog() { Debug::SetStderrEnabled(false); }
  ~QuietLog() { Debug::SetStderrEnabled(true); }
};

}  // namespace

TEST(Prefs, ValuesSurviveANewWorld) {
  eng::testing::TempDir tmp;
  {
    // No frame is ticked here, so it is the end of this world that writes the file; it has to be
    // gone before the second world loads.
    World w(WorldConfig{.dataDir = tmp.str()});
    Prefs::SetInt("i", 7);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "hello");
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
  }
  World w(WorldConfig{.dataDir = tmp.str()});
  EXPECT_EQ(Prefs::GetInt("i"), 7);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(Prefs::GetString("s"), "hello");
  EXPECT_EQ(Prefs::GetInt("s", 3), 3) << "a key of another type reads as the default";
  Prefs::DeleteKey("i");
  EXPECT_FALSE(Prefs::HasKey("i"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST(Prefs, ChangesAreWrittenOnceAtTheEndOfTheFrame) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  World w(WorldConfig{.dataDir = tmp.str()});
  for (int i = 0; i < 100; ++i) Prefs::SetInt("coins", i);
  Prefs::SetString("name", "ann");
  EXPECT_FALSE(fs::exists(path)) << "nothing is written before the frame ends";
  w.Tick(0.016f);
  ASSERT_TRUE(fs::exists(path));
  // A second store, so the values come from the file and not from the world's memory.
  PrefsStore reread(path);
  EXPECT_EQ(reread.GetInt("coins"), 99);
  EXPECT_EQ(reread.GetString("name"), "ann");

  ino_t first = Inode(path);
  w.Tick(0.016f);
  Prefs::SetInt("coins", 99);  // unchanged value
  w.Tick(0.016f);
  EXPECT_EQ(Inode(path), first) << "a frame without a change writes nothing";
  // Save does not look at dirty_, so even unchanged values are written again and the inode moves.
  Prefs::Save();
  EXPECT_NE(Inode(path), first) << "Save writes at once";
}

TEST(Prefs, PauseFocusLossQuitAndTeardownWriteWithoutWaitingForTheFrame) {
  struct Case {
    const char* name;
    void (*notify)(World&);
  };
  const Case cases[] = {
      {"pause", [](World& w) { w.NotifyPause(true); }},
      {"focus loss", [](World& w) { w.NotifyFocus(false); }},
      {"quit", [](World& w) { w.NotifyQuit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::TempDir tmp;
    World w(WorldConfig{.dataDir = tmp.str()});
    Prefs::SetInt("level", 4);
    // There is no Tick, and w is still alive when the file is read, so only the notification can
    // have written it.
    c.notify(w);
    EXPECT_EQ(PrefsStore(tmp.str() + "/prefs.json").GetInt("level"), 4);
  }
  // A store of its own, outside any world: written when it goes away.
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/own.json";
  {
    // The worlds of the loop are gone, so Changed finds none to register with and the write is
    // left to the destructor.
    PrefsStore s(path);
    s.SetInt("a", 1);
    EXPECT_TRUE(s.dirty());
  }
  EXPECT_EQ(PrefsStore(path).GetInt("a"), 1);
}

TEST(Prefs, AStoreMayOutliveTheWorldThatWroteIt) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/own.json";
  // Declared before both worlds and so destroyed after them; the flush system has to let go of the
  // store, not the other way round.
  PrefsStore s(path);
  {
    World w(WorldConfig{.dataDir = tmp.str()});
    s.SetInt("a", 1);
  }  // the world's flush goes first and writes
  EXPECT_EQ(PrefsStore(path).GetInt("a"), 1);
  // Made between worlds: the store is dirty but has no flusher. The next change, under w2,
  // registers it, and the tick then writes.
  s.SetInt("a", 2);
  World w2(WorldConfig{.dataDir = tmp.str()});
  s.SetInt("a", 3);
  w2.Tick(0.016f);
  EXPECT_EQ(PrefsStore(path).GetInt("a"), 3);
}

TEST(Prefs, AnInterruptedWriteLeavesThePreviousFileReadable) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  {
    World w(WorldConfig{.dataDir = tmp.str()});
    Prefs::SetInt("coins", 100);
  }
  // A crash mid-write leaves a partial temporary file beside the real one.
  std::ofstream(path + ".tmp") << "{\"coins\": 9";
  // The value must come from prefs.json, which holds 100, and not from the fragment with its 9.
  World w(WorldConfig{.dataDir = tmp.str()});
  EXPECT_EQ(Prefs::GetInt("coins"), 100);
  Prefs::SetInt("coins", 101);
  w.Tick(0.016f);
  EXPECT_NE(ReadFile(path)->find("101"), std::string::npos);
  EXPECT_EQ(Names(tmp.path()), (std::set<std::string>{"prefs.json", "prefs.json.tmp"}))
      << "the stale temporary is not ours to reuse, and ours is gone";
}

TEST(Prefs, AnyBytesAreStoredAndReadBackExactly) {
  // The string with a NUL is given its length, 3 + 1 + 2 = 6, because a bare literal would end at
  // the NUL.
  const std::string texts[] = {
      "",
      "plain",
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x82",  // valid UTF-8
      "\xff\xfe",
      "a\xc0\x80z",        // overlong NUL
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // above U+10FFFF
      "cut \xe2\x82",      // truncated sequence
      std::string("nul\0in", 6),
      PrefsStore::kEscapedMember,
  };
  // Built with append: GCC 12 warns falsely on "literal" + std::string here.
  auto join = [](std::string a, const std::string& b) { return a.append(b); };
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  {
    PrefsStore s(path);
    int i = 0;
    for (const std::string& t : texts) {
      // Each text is tried as a value, under "v" and its index, and as part of a key, "k" and the
      // text, which holds the index.
      s.SetString(join("v", std::to_string(i)), t);
      s.SetInt(join("k", t), i);  // as a key, too
      EXPECT_EQ(s.GetString(join("v", std::to_string(i))), t);
      ++i;
    }
    // Only the bare name collides with the reserved member; "k" followed by that name, used above,
    // is an ordinary key.
    s.SetString(PrefsStore::kEscapedMember, "reserved name as a key");
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.Save()) << "and every later save";
  }
  PrefsStore back(path);
  ASSERT_TRUE(back.persistent());
  int i = 0;
  for (const std::string& t : texts) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.GetString(join("v", std::to_string(i))), t);
    // The default of -1 is no index, so a lost key cannot pass for a stored one.
    EXPECT_EQ(back.GetInt(join("k", t), -1), i);
    ++i;
  }
  EXPECT_EQ(back.GetString(PrefsStore::kEscapedMember), "reserved name as a key");
  // Valid text stays plain, as older files have it.
  EXPECT_NE(ReadFile(path)->find("\"v2\": \"caf\xc3\xa9"), std::string::npos);
}

TEST(Prefs, AFileFromBeforeLoadsAndKeepsWhatItDoesNotKnow) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  ASSERT_TRUE(WriteFileAtomic(path, R"({
  "big": 3000000000,
  "extra": {"list": [1, 2, "three"]},
  "name": "ann",
  "volume": 0.75,
  "wins": 12
})"));
  {
    PrefsStore s(path);
    EXPECT_EQ(s.GetInt("wins"), 12);
    EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.75f);
    EXPECT_EQ(s.GetString("name"), "ann");
    // The largest int is 2147483647.
    EXPECT_EQ(s.GetInt("big", -1), -1) << "out of int range reads as the default, not wrapped";
    s.SetInt("wins", 13);
  }
  // The destructor rewrote the whole file, so a nested value that no getter returns, and a number
  // too big for GetInt, survive only if the store carries them along untouched.
  auto saved = nlohmann::json::parse(*ReadFile(path));
  EXPECT_EQ(saved["extra"], nlohmann::json::parse(R"({"list": [1, 2, "three"]})"));
  EXPECT_EQ(saved["wins"], 13);
  EXPECT_EQ(saved["big"], 3000000000ll);
}

TEST(Prefs, AFileBeyondTheLimitsIsKeptAsideAndDefaultsUsed) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  const int deep = 70000;
  // 63 levels, which with the enclosing object make exactly the 64 allowed.
  const std::string depthOk = std::string(PrefsStore::kMaxDepth - 1, '[') + std::string(PrefsStore::kMaxDepth - 1, ']');
  // In the object case the brace and 63 brackets reach 64 levels. The text before the brackets is
  // 6 bytes, so the bracket that passes the limit is at byte 6 + 63 = 69. The last file has 9
  // bytes around its 4194304 x's and so is just over the size limit.
  const Case cases[] = {
      {"not JSON", "not json at all", "are not a JSON object"},
      {"not an object", "[1, 2]", "are not a JSON object"},
      {"nested 70,000 deep", std::string(deep, '[') + std::string(deep, ']'), "nest deeper than 64 levels"},
      {"too deep inside an object",
       "{\"a\": " + std::string(PrefsStore::kMaxDepth - 1, '[') + "[]" + std::string(PrefsStore::kMaxDepth - 1, ']') +
           "}",
       "nest deeper than 64 levels (at byte 69)"},
      {"too large", "{\"a\": \"" + std::string(PrefsStore::kMaxFileBytes, 'x') + "\"}",
       "more than the 4194304 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::TempDir tmp;
    std::string path = tmp.str() + "/prefs.json";
    ASSERT_TRUE(WriteFileAtomic(path, c.text));
    QuietLog logs;
    {
      World w(WorldConfig{.dataDir = tmp.str()});
      EXPECT_EQ(Prefs::GetInt("x", 5), 5);
      EXPECT_TRUE(logs.Contains(path));
      EXPECT_TRUE(logs.Contains(c.logged));
      EXPECT_TRUE(logs.Contains("kept as " + path + ".corrupt-1"));
      // Moving the file aside worked, so the store may still write, and the 6 set next goes into a
      // new file.
      EXPECT_TRUE(World::Get().prefs().persistent());
      Prefs::SetInt("x", 6);
      Prefs::Save();
    }
    // A file set aside is only a warning; the error level is for a store that falls back to
    // memory.
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    EXPECT_EQ(*ReadFile(path + ".corrupt-1"), c.text);
    EXPECT_EQ(PrefsStore(path).GetInt("x"), 6);
  }
  // Strings may hold any brackets; depth counts structure only.
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  // The 100 brackets in the string pass the limit of 64 but do not count, while d fills the
  // allowed depth exactly.
  ASSERT_TRUE(WriteFileAtomic(path, "{\"s\": \"" + std::string(100, '[') + "\\\"\", \"d\": " + depthOk + "}"));
  PrefsStore s(path);
  EXPECT_EQ(s.GetString("s"), std::string(100, '[') + "\"");
  EXPECT_TRUE(s.HasKey("d"));
}

TEST(Prefs, ANewCorruptFileNeverReplacesEarlierCopies) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  // 1000 copies are already there, so the new one must get the next number, 1001, and leave the
  // others alone.
  for (int i = 1; i <= 1000; ++i) std::ofstream(path + ".corrupt-" + std::to_string(i)) << "old " << i;
  std::ofstream(path) << "{broken";
  // Has to exist before the store, since loading logs from the constructor.
  QuietLog logs;
  PrefsStore s(path);
  EXPECT_TRUE(logs.Contains("kept as " + path + ".corrupt-1001"));
  EXPECT_EQ(*ReadFile(path + ".corrupt-1001"), "{broken");
  EXPECT_EQ(*ReadFile(path + ".corrupt-1000"), "old 1000");
  EXPECT_EQ(*ReadFile(path + ".corrupt-1"), "old 1");
}

TEST(Prefs, AFileThatCannotBeReadIsNeverOverwritten) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  // stat succeeds on a directory and the size check is for regular files, so it is the read that
  // fails.
  fs::create_directory(path);  // a directory in its place
  QuietLog logs;
  {
    World w(WorldConfig{.dataDir = tmp.str()});
    EXPECT_FALSE(World::Get().prefs().persistent());
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1) << "kept in memory";
    w.Tick(0.016f);
    Prefs::Save();
    w.NotifyQuit();
  }
  // The one error comes from loading. The tick, Save and quit all end at the persistent_ check in
  // Write, which logs nothing.
  EXPECT_EQ(logs.Count(LogType::Error), 1);
  EXPECT_TRUE(logs.Contains("Preferences " + path + " cannot be read"));
  EXPECT_TRUE(logs.Contains("changes are kept in memory only"));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"prefs.json"});

  // A file without read permission, seen by a user the bits apply to.
  fs::remove(path);
  ASSERT_TRUE(WriteFileAtomic(path, "{\"a\": 7}"));
  chmod(path.c_str(), 0);
  // The child runs as another user; with the directory open to it, a replacement of the file would
  // be possible, so it is the store's own rule that is tested.
  chmod(tmp.str().c_str(), 0777);
  // Root ignores the permission bits, and dropping root cannot be undone, so this part runs in a
  // child process.
  pid_t pid = fork();
  if (pid == 0) {
    // The user goes last, because after setuid the process may no longer change its groups. 77
    // tells a failed drop from a failed check, which exits with 1.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    PrefsStore s(path);
    s.SetInt("a", 1);
    // _exit leaves out the exit handlers and buffered output inherited from the test process.
    _exit(s.persistent() || s.Save() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Readable again, so that the test itself can check the content when it does not run as root.
  chmod(path.c_str(), 0644);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(*ReadFile(path), "{\"a\": 7}");
}

TEST(Prefs, AFailingDiskIsReportedOnceAndRetriedOnTheNextChange) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/sub/prefs.json";
  // Loads while sub does not exist, which counts as a missing file and keeps the store persistent.
  // The plain file put there afterwards then makes the writes fail; had it been there first, the
  // store would be in memory only.
  PrefsStore s(path);
  World w(WorldConfig{.dataDir = tmp.str()});
  std::ofstream(tmp.str() + "/sub") << "a file where the directory should be";
  QuietLog logs;
  // Five changes give five failed writes, but failing_ stays set after the first, so one error is
  // logged.
  for (int i = 0; i < 5; ++i) {
    s.SetInt("a", i);
    w.Tick(0.016f);
  }
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(logs.Count(LogType::Error), 1);
  EXPECT_TRUE(logs.Contains("Preferences could not be saved to " + path));
  fs::remove(tmp.str() + "/sub");
  // The obstacle is gone, yet EndFrame passes the store over because nothing has changed since the
  // last attempt.
  w.Tick(0.016f);
  EXPECT_TRUE(s.dirty()) << "no retry every frame without a change";
  s.SetInt("a", 9);
  w.Tick(0.016f);
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(PrefsStore(path).GetInt("a"), 9);
}

TEST(Application, DataDirectoryComesFromTheConfigFirst) {
  eng::testing::TempDir tmp;
  // Neither directory exists beforehand, so both levels have to be created.
  World w(WorldConfig{.dataDir = tmp.str() + "/nested/dir"});
  EXPECT_EQ(Application::persistentDataPath(), tmp.str() + "/nested/dir");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.str() + "/nested/dir"));
}

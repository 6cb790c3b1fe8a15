#include "engine/core/prefs.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"

using namespace eng;

TEST(Prefs, ValuesSurviveANewWorld) {
  eng::testing::TempDir tmp;
  {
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

TEST(Prefs, AnInterruptedWriteLeavesThePreviousFileReadable) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  {
    World w(WorldConfig{.dataDir = tmp.str()});
    Prefs::SetInt("coins", 100);
  }
  // A crash mid-write leaves a partial temporary file beside the real one.
  {
    std::ofstream half(path + ".tmp");
    half << "{\"coins\": 9";
  }
  World w(WorldConfig{.dataDir = tmp.str()});
  EXPECT_EQ(Prefs::GetInt("coins"), 100);
  Prefs::SetInt("coins", 101);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_NE(ReadFile(path)->find("101"), std::string::npos);
}

TEST(Prefs, ACorruptFileIsKeptAsideAndDefaultsUsed) {
  eng::testing::TempDir tmp;
  std::string path = tmp.str() + "/prefs.json";
  ASSERT_TRUE(WriteFileAtomic(path, "not json at all"));
  LogCapture logs;
  Debug::SetStderrEnabled(false);
  World w(WorldConfig{.dataDir = tmp.str()});
  EXPECT_EQ(Prefs::GetInt("x", 5), 5);
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(logs.Contains("prefs.json"));
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
  EXPECT_EQ(*ReadFile(path + ".corrupt-1"), "not json at all");
}

TEST(Application, DataDirectoryComesFromTheConfigFirst) {
  eng::testing::TempDir tmp;
  World w(WorldConfig{.dataDir = tmp.str() + "/nested/dir"});
  EXPECT_EQ(Application::persistentDataPath(), tmp.str() + "/nested/dir");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.str() + "/nested/dir"));
}

// The game binary as a player or CI starts it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/temp_dir.h"

namespace {
int Launch(const std::string& args) {
  std::string cmd = std::string(DS_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(GameBinary, HeadlessFramesExitZeroAndABadFlagExitsTwo) {
  eng::testing::TempDir tmp;
  EXPECT_EQ(Launch("--headless --frames 30 --autoplay --data-dir " + tmp.str()), 0);
  EXPECT_EQ(Launch("--definitely-not-a-flag"), 2);
  EXPECT_EQ(Launch("--frames"), 2);
}

TEST(GameBinary, RendersTheDemoAndWritesAScreenshot) {
  // CTest runs this with SDL's offscreen video driver: a real GL context, no display.
  eng::testing::TempDir tmp;
  std::string png = tmp.str() + "/shot.png";
  ASSERT_EQ(Launch("--demo --frames 20 --screenshot " + png + " --data-dir " + tmp.str()), 0);
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

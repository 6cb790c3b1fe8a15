/*
 * Checks CommandLine::Parse from both sides: good flags must land in their fields, and bad input
 * must give no result but a telling reason. The argument lists leave out the program name, as
 * Parse expects, and no game is started.
 */
#include "game/command_line.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

TEST(CommandLine, ParsesEveryFlag) {
  std::string err;
  auto c = CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "-5", "--level", "3", "--frames", "10",
                               "--autoplay", "--screenshot", "a.png", "--fps", "30"},
                              err);
  ASSERT_TRUE(c) << err;
  EXPECT_TRUE(c->headless);
  EXPECT_TRUE(c->autoplay);
  EXPECT_EQ(c->dataDir, "/tmp/x");
  EXPECT_EQ(*c->seed, -5);
  EXPECT_EQ(*c->level, 3);
  EXPECT_EQ(*c->frames, 10);
  EXPECT_EQ(c->screenshot, "a.png");
  EXPECT_EQ(*c->fps, 30);
  EXPECT_FALSE(c->uncapped);
  // Parsed on its own, because --uncapped together with the --fps above would be refused.
  auto u = CommandLine::Parse({"--uncapped"}, err);
  ASSERT_TRUE(u) << err;
  EXPECT_TRUE(u->uncapped);
  EXPECT_FALSE(u->fps);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the reason is compared, so the rest of its wording can change freely.
    std::string fragment;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "non-negative integer"},
      {{"--frames", "-1"}, "non-negative integer"},
      {{"--seed", "99999999999"}, "signed 32-bit"},
      {{"--level", "0"}, "level number from 1"},
      {{"--fps", "0"}, "frame rate from 1 to 1000"},
      {{"--fps", "2000"}, "frame rate from 1 to 1000"},
      {{"--uncapped", "--fps", "30"}, "--uncapped and --fps exclude each other"},
  };
  for (auto& c : cases) {
    // A fresh string per case, so an earlier reason cannot satisfy a later check.
    std::string err;
    EXPECT_FALSE(CommandLine::Parse(c.args, err));
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
  }
}

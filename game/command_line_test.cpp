/*
 * Checks the command line parser without starting the game. The first test reads valid lines and
 * looks at the resulting fields, including ones that must stay unset. The second runs a table of
 * bad lines and expects each to be refused with an error containing a given piece of text.
 */
#include "game/command_line.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

TEST(CommandLine, ParsesEveryFlag) {
  std::string err;
  // Mixes plain flags with flags that take a value, so a value wrongly left in the list would be
  // read as an unknown option. The seed is negative to show that a leading dash is accepted in a
  // value.
  auto c = CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "-5", "--level", "3", "--frames", "10",
                               "--autoplay", "--fps", "30", "--size", "1920x1080", "--screen", "Settings"},
                              err);
  // Stops the test here on failure, since the lines below read through the optional.
  ASSERT_TRUE(c) << err;
  EXPECT_TRUE(c->headless);
  EXPECT_TRUE(c->autoplay);
  EXPECT_EQ(c->dataDir, "/tmp/x");
  EXPECT_EQ(*c->seed, -5);
  EXPECT_EQ(*c->level, 3);
  EXPECT_EQ(*c->frames, 10);
  EXPECT_EQ(*c->fps, 30);
  EXPECT_EQ(*c->width, 1920);
  EXPECT_EQ(*c->height, 1080);
  EXPECT_EQ(c->screen, "Settings");
  EXPECT_FALSE(c->uncapped);
  auto u = CommandLine::Parse({"--uncapped"}, err);
  ASSERT_TRUE(u) << err;
  EXPECT_TRUE(u->uncapped);
  // An fps that was not asked for stays empty rather than holding a default number.
  EXPECT_FALSE(u->fps);
  auto wide = CommandLine::Parse({"--size", "1280x720"}, err);
  ASSERT_TRUE(wide) << err;
  EXPECT_EQ(wide->width, 1280);
  EXPECT_EQ(wide->height, 720);
  auto s = CommandLine::Parse({"--sandbox", "--seed", "4"}, err);
  ASSERT_TRUE(s) << err;
  EXPECT_TRUE(s->sandbox);
  EXPECT_FALSE(u->sandbox);
}

// Rows cover unknown flags, missing and empty values, text that is no integer, numbers just past a
// limit or too big for their type, and flags that exclude each other. The screenshot pair appears
// in both orders because that check must not depend on order.
TEST(CommandLine, RejectsBadInputWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // Only part of the message, so the rest of its wording can change without breaking the row.
    std::string fragment;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "number of frames from 0 to 1000000000000"},
      {{"--frames", "-1"}, "number of frames from 0"},
      {{"--frames", "1000000000001"}, "number of frames from 0 to 1000000000000"},
      {{"--seed", "99999999999"}, "signed 32-bit"},
      {{"--seed", "x"}, "signed 32-bit"},
      {{"--seed", "1.5"}, "signed 32-bit"},
      {{"--level", "0"}, "level number from 1 to 1000000"},
      {{"--level", "1000001"}, "level number from 1 to 1000000"},
      {{"--level", "99999999999999999999"}, "level number from 1"},
      {{"--races", "0"}, "number of races from 1 to 1000000"},
      {{"--races", "512409557603044"}, "number of races from 1 to 1000000"},
      {{"--races", " 3"}, "number of races"},
      {{"--data-dir", ""}, "--data-dir needs a directory"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
      {{"--fps", "0"}, "frame rate from 1 to 1000"},
      {{"--fps", "2000"}, "frame rate from 1 to 1000"},
      {{"--screen", ""}, "--screen needs a screen name"},
      {{"--size", "1280"}, "--size expects WIDTHxHEIGHT, each from 64 to 8192"},
      {{"--size", "1280x"}, "--size expects WIDTHxHEIGHT"},
      {{"--size", "32x720"}, "--size expects WIDTHxHEIGHT"},
      {{"--size", "1280x9000"}, "--size expects WIDTHxHEIGHT"},
      {{"--uncapped", "--fps", "30"}, "--uncapped and --fps exclude each other"},
      {{"--size", "1280"}, "expects WIDTHxHEIGHT, each from 64 to 8192"},
      {{"--size", "10x720"}, "expects WIDTHxHEIGHT, each from 64 to 8192"},
      {{"--size", "1280x-720"}, "expects WIDTHxHEIGHT"},
      {{"--sandbox", "--demo"}, "--sandbox has no match: drop --demo"},
      {{"--sandbox", "--level", "2"}, "drop --level"},
      {{"--races", "2", "--sandbox"}, "drop --autoplay/--races"},
  };
  for (auto& c : cases) {
    // A fresh string for each row, so a message left by an earlier one cannot satisfy the search.
    std::string err;
    EXPECT_FALSE(CommandLine::Parse(c.args, err));
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
  }
}

/*
 * Checks two parts of the bot without building a world. The finger is driven by hand, with calls
 * to Events standing in for frames, to show what is queued and when it is handed over. The race
 * report is compared as exact text, so a change of key order or rounding fails the test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/bot/autoplay_input.h"
#include "game/bot/race_report.h"

using eng::InputEvent;

TEST(AutoplayInput, AFingerPressesMovesAndReleasesOnTheNextFrames) {
  AutoplayInput finger;
  std::vector<InputEvent> out;
  finger.Move({5, 5});  // no finger down: nothing to move
  finger.Release();
  finger.Events(0, out);
  EXPECT_TRUE(out.empty());

  // Both calls fall between two Events calls, so they must arrive together and in order.
  finger.Press({100, 200});
  finger.Move({140, 200});
  finger.Events(1, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(out[0].fingerId, 0);
  EXPECT_EQ(*out[0].position, eng::Vector2(100, 200));
  EXPECT_EQ(out[1].type, InputEvent::Type::PointerMove);
  EXPECT_TRUE(finger.down());

  out.clear();
  finger.Events(2, out);
  EXPECT_TRUE(out.empty()) << "events are handed over once";
  // The drag's end at x = 140 has to outlive the two hand-overs since, as Release takes no
  // position.
  finger.Release();
  finger.Events(3, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(*out[0].position, eng::Vector2(140, 200)) << "released where the finger last was";
  EXPECT_FALSE(finger.down());
  EXPECT_FALSE(finger.Done(1000000)) << "the bot plays as long as the game runs";
}

TEST(RaceReport, OneJsonObjectPerLineInAFixedOrder) {
  // The values show the rounding: 9.9549 is written with two decimals as 9.95, and 2.345 with one
  // as 2.3. tutoEnded is not set here, so its default is printed.
  RaceReport r{.level = 2,
               .seed = -5,
               .result = "lost",
               .end = "water",
               .distance = 123,
               .coins = 40,
               .duration = 9.9549,
               .perfect = 3,
               .bad = 1,
               .targets = 2,
               .stars = 1,
               .jumps = 4,
               .headingOff = 2.345f,
               .spent = 15,
               .bank = 900};
  const std::string line = r.ToJsonLine();
  EXPECT_EQ(line,
            R"({"level":2,"seed":-5,"result":"lost","end":"water","distance":123,"coins":40,"spent":15,"bank":900,)"
            R"("duration":9.95,)"
            R"("perfect":3,"bad":1,"targets":2,"stars":1,"jumps":4,"headingOff":2.3,"tutoEnded":false})");
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

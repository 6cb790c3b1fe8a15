/*
 * Checks the sex filter on a mixed list, then the fallback name on lists without a match.
 */
#include "profile/leaderboard/names_def.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using List = std::vector<std::string>;

TEST(NamesDef, FiltersBySexKeepingNeutralNamesAndFallsBackToEthan) {
  eng::World world;
  NamesDef def;
  def.names = {{"Anna", NameSex::Female}, {"Bob", NameSex::Male}, {"Sam", NameSex::Neutral}, {"Lea", NameSex::Female}};
  EXPECT_EQ(def.GetNames(NameSex::Female), (List{"Anna", "Sam", "Lea"}));
  EXPECT_EQ(def.GetNames(NameSex::Male), (List{"Bob", "Sam"}));
  EXPECT_EQ(def.GetNames(NameSex::Neutral), (List{"Anna", "Bob", "Sam", "Lea"}));
  // The draw is random, so it is repeated to give a wrongly kept name a chance to show.
  for (int i = 0; i < 20; ++i) EXPECT_NE(def.GetName(NameSex::Male), "Anna");

  eng::LogCapture log;
  NamesDef onlyMen;
  onlyMen.names = {{"Bob", NameSex::Male}};
  // With a single candidate the random draw has one possible result.
  EXPECT_EQ(onlyMen.GetName(NameSex::Male), "Bob");
  EXPECT_EQ(onlyMen.GetName(NameSex::Female), "Ethan");
  EXPECT_TRUE(log.Contains("No name for sex Female found"));
  // A neutral request accepts every entry, so only an empty list can lead to the fallback here.
  EXPECT_EQ(NamesDef{}.GetName(NameSex::Neutral), "Ethan");
}

}  // namespace

/*
 * Filters the name list by sex and draws a random entry from what is left, with a fixed name when
 * nothing is.
 */
#include "profile/leaderboard/names_def.h"

#include "engine/core/debug.h"
#include "toolkit/random/moxa_random.h"

const char* NameSexName(NameSex sex) {
  switch (sex) {
    case NameSex::Male:
      return "Male";
    case NameSex::Female:
      return "Female";
    case NameSex::Neutral:
      return "Neutral";
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  return "Unknown";
}

std::vector<std::string> NamesDef::GetNames(NameSex skinSex) const {
  std::vector<std::string> out;
  // Neutral on either side matches, so a Male request drops only the Female entries.
  for (const NameDef& n : names)
    if (n.sex == NameSex::Neutral || skinSex == NameSex::Neutral || n.sex == skinSex) out.push_back(n.name);
  return out;
}

std::string NamesDef::GetName(NameSex skinSex) const {
  const std::vector<std::string> list = GetNames(skinSex);
  if (list.empty()) {
    eng::Debug::LogWarning(std::string("No name for sex ") + NameSexName(skinSex) + " found", this);
    return "Ethan";
  }
  return Ovix::MoxaToolkit::MoxaRandom::ListElem(list);
}

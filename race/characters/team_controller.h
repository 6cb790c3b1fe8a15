#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "race/characters/character.h"

// One team of a race: its characters and a score nothing counts yet.
class TeamController {
 public:
  explicit TeamController(int32_t index) : index_(index) {}
  int32_t Index() const { return index_; }
  int32_t Score() const { return score_; }
  const std::vector<eng::ObjectRef<Character>>& Characters() const { return characters_; }
  void AddCharacter(Character* c) { characters_.emplace_back(c); }
  void ScoreGoal(int32_t count) { score_ += count; }

 private:
  int32_t index_;
  int32_t score_ = 0;
  std::vector<eng::ObjectRef<Character>> characters_;
};

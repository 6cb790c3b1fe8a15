/*
 * Writes one leaderboard line into its texts, so rank 96 reads "#96"; a text that is not assigned
 * is skipped.
 */
#include "ui/leaderboard/ui_leader_board_slot.h"

void UILeaderBoardSlot::Setup(int rankId, const std::string& name, const std::optional<std::string>& score) {
  if (auto* t = rank.get()) {
    std::string line(1, '#');
    line.append(std::to_string(rankId));
    t->set_text(line);
  }
  if (auto* t = nameText.get()) t->set_text(name);
  if (score)
    if (auto* t = info.get()) t->set_text(*score);
}

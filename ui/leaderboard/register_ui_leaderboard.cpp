/*
 * Registers the board and its slot lines with the engine as component types.
 */
#include "ui/leaderboard/register_ui_leaderboard.h"

#include "engine/serial/register_component.h"
#include "ui/leaderboard/ui_leader_board.h"
#include "ui/leaderboard/ui_leader_board_slot.h"

void RegisterUILeaderboard() {
  eng::RegisterComponent<UILeaderBoard>();
  eng::RegisterComponent<UILeaderBoardSlot>();
}

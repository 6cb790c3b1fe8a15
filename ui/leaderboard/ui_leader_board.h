#pragma once
#include <string>
#include <vector>

#include "app/leaderboard/leaderboard_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "ui/leaderboard/ui_leader_board_slot.h"
#include "ui/root/ui_menu.h"
#include "ui/widgets/ui_incrementable_counter.h"

// The board on an end screen. Showing it applies the race's rank change, then fills the slots
// below it in scene order: the player's slot ("You") at its new rank, the others with
// generated names at the ranks around it. The player's slot is moved to the fifth line after a
// win and the eleventh after a loss (fewer on a shorter board, and never so low that a line
// above would read a rank under 1), so the ranks always read one after the other.
class UILeaderBoard : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Animator> scrollAnim;  // "Up" after a win, "Down" after a loss (optional)
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> rankWin;  // places moved
  // None: the application controller's, reached through the end screen.
  eng::ObjectRef<LeaderboardController> leaderboardController;
  // The end screen whose showing shows the board, and which outcome that screen stands for.
  eng::ObjectRef<UIMenu> menu;
  bool screenVictory = true;
  std::string playerNameKey = "leaderboard_you";
  std::string rankUpKey = "leaderboard_rank_up";
  std::string rankDownKey = "leaderboard_rank_down";

  std::vector<UILeaderBoardSlot*> slots;  // collected at every fill

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("scrollAnim", scrollAnim);
    v("rankWin", rankWin);
    v("leaderboardController", leaderboardController);
    v("menu", menu);
    v("screenVictory", screenVictory);
    v("playerNameKey", playerNameKey);
    v("rankUpKey", rankUpKey);
    v("rankDownKey", rankDownKey);
  }

  void Setup(LeaderboardController* controller);
  // Hidden when there is no leaderboard or it is switched off; otherwise filled.
  void Show(bool screenVictory);
  void UpdateSlots(bool playerWon);

  // The line of the player's slot for a board of slotCount lines at new rank R.
  static int PlayerLine(bool playerWon, int rank, int slotCount);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnMenuShown(const std::string& name);
  LeaderboardController* Controller();
  bool subscribed_ = false;
};

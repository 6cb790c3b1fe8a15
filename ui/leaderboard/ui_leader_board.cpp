/*
 * Applies a race's rank change and redraws the board around the player's new place. The end
 * screen's onShow event or a direct call reaches Show, which hides the board when the feature is
 * off and otherwise goes on to UpdateSlots. That step changes the rank through the controller,
 * moves the player's slot to its line and numbers the slots from there. Each fill registers
 * another rank change, so Show should run once per race.
 */
#include "ui/leaderboard/ui_leader_board.h"

#include <algorithm>
#include <cstdlib>

#include "app/controller/app_controller.h"
#include "app/leaderboard/leaderboard_controller.h"
#include "engine/core/game_object.h"
#include "toolkit/localization/localization_manager.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

namespace {
// Where the player's line sits: below four opponents after a win, ten after a loss.
constexpr int kWinLine = 4;
constexpr int kLossLine = 10;

std::string Localized(const std::string& key, const char* fallback) {
  if (const LocalizationManager* l = LocalizationManager::Instance()) return l->Localize(key);
  return fallback;
}
}  // namespace

void UILeaderBoard::Awake() {
  if (UIMenu* m = menu.get()) {
    m->onShow.Add(eng::Bind(this, &UILeaderBoard::OnMenuShown));
    subscribed_ = true;
  }
}

void UILeaderBoard::OnDestroy() {
  if (UIMenu* m = menu.get(); m && subscribed_) m->onShow.Remove(eng::Bind(this, &UILeaderBoard::OnMenuShown));
}

void UILeaderBoard::OnMenuShown(const std::string&) { Show(screenVictory); }

void UILeaderBoard::Setup(LeaderboardController* controller) { leaderboardController.Reset(controller); }

// A controller given through Setup comes first; otherwise the one found through the menu is kept
// for later calls.
LeaderboardController* UILeaderBoard::Controller() {
  if (LeaderboardController* c = leaderboardController.get()) return c;
  const UIMenu* m = menu.get();
  const AppController* app = m ? m->appController : nullptr;
  if (!app) return nullptr;
  auto* c = dynamic_cast<LeaderboardController*>(app->leaderboardController.get());
  if (c) leaderboardController.Reset(c);
  return c;
}

void UILeaderBoard::Show(bool victory) {
  LeaderboardController* c = Controller();
  const bool active = c && c->FeatureIsActive();
  gameObject().SetActive(active);
  if (active) UpdateSlots(victory);
}

// The smallest limit wins, with 0 as the floor for an empty board. With 9 slots, a win at rank 100
// gives min(4, 99, 8) = 4, a loss min(10, 99, 8) = 8, and a win at rank 1 min(4, 0, 8) = 0.
int UILeaderBoard::PlayerLine(bool playerWon, int rank, int slotCount) {
  const int wanted = playerWon ? kWinLine : kLossLine;
  return std::max(0, std::min({wanted, rank - 1, slotCount - 1}));
}

void UILeaderBoard::UpdateSlots(bool playerWon) {
  LeaderboardController* c = Controller();
  if (!c) return;
  if (eng::Animator* anim = scrollAnim.get()) anim->SetTrigger(playerWon ? "Up" : "Down");
  // Read before RegisterPlayerRank changes it, or the places moved would come out as 0.
  const int32_t before = c->GetPlayerRank();
  c->RegisterPlayerRank(playerWon);
  const int32_t rank = c->GetPlayerRank();

  // The places really moved: a win at the top moves nothing, and says nothing.
  if (auto* counter = rankWin.get()) {
    const int32_t moved = std::abs(before - rank);
    counter->gameObject().SetActive(moved > 0);
    if (moved > 0) {
      counter->strFormat = playerWon ? rankUpKey : rankDownKey;
      counter->localized = true;
      counter->Init(moved);
    }
  }

  slots = GetComponentsInChildren<UILeaderBoardSlot>();
  const auto player = std::find_if(slots.begin(), slots.end(), [](UILeaderBoardSlot* s) { return s->isPlayer; });
  int line = PlayerLine(playerWon, rank, static_cast<int>(slots.size()));
  if (player != slots.end()) {
    const int at = static_cast<int>(player - slots.begin());
    // In range: a player slot was found, so the board is not empty, and line is at most its last
    // index.
    UILeaderBoardSlot* target = slots[static_cast<size_t>(line)];
    eng::Transform* parent = (*player)->transform().parent();
    if (at != line && parent && target->transform().parent() == parent) {
      (*player)->transform().SetSiblingIndex(target->transform().GetSiblingIndex());
      // Collected again because the move changed the order that the numbering relies on.
      slots = GetComponentsInChildren<UILeaderBoardSlot>();
    } else if (at != line) {
      line = at;  // laid out elsewhere: number around where it is
    }
  }
  const std::string you = Localized(playerNameKey, "You");
  int32_t n = std::max(1, rank - line);
  for (UILeaderBoardSlot* s : slots) {
    if (s->isPlayer)
      s->Setup(rank, you);
    else
      s->Setup(n, LeaderboardController::RandomName());
    ++n;
  }
}

/*
 * Forwards race starts, wins and losses from the match events to the MetaZindle instance. Start
 * subscribes three handlers and OnDestroy removes the same three, so the two lists must stay in
 * step. The handlers look up MetaZindle and the match again at every event and drop the report
 * when either is null.
 */
#include "app/controller/analytics_controller.h"

#include "engine/core/event.h"
#include "match/core_controller.h"
#include "profile/zindle/meta_zindle.h"

// The index counts from 0 and the text from 1: index 9 gives "level_10".
std::string AnalyticsController::LevelText(int64_t levelIndex) { return "level_" + std::to_string(levelIndex + 1); }

void AnalyticsController::Start() {
  CoreController* c = core.get();
  if (!c) return;
  c->onGameStarted.Add(eng::Bind(this, &AnalyticsController::OnGameStarted));
  c->onGameWon.Add(eng::Bind(this, &AnalyticsController::OnGameWon));
  c->onGameOver.Add(eng::Bind(this, &AnalyticsController::OnGameOver));
}

void AnalyticsController::OnDestroy() {
  CoreController* c = core.get();
  if (!c) return;
  c->onGameStarted.Remove(eng::Bind(this, &AnalyticsController::OnGameStarted));
  c->onGameWon.Remove(eng::Bind(this, &AnalyticsController::OnGameWon));
  c->onGameOver.Remove(eng::Bind(this, &AnalyticsController::OnGameOver));
}

void AnalyticsController::OnGameStarted() {
  MetaZindle* zindle = MetaZindle::Instance();
  const CoreController* c = core.get();
  if (zindle && c) zindle->OnGameStarted(LevelText(c->CurrentLevelIdx()));
}

void AnalyticsController::Finished(bool won) {
  MetaZindle* zindle = MetaZindle::Instance();
  const CoreController* c = core.get();
  if (zindle && c)
    zindle->OnGameFinished(won, static_cast<float>(c->GetCurrenciesToWin()), LevelText(c->CurrentLevelIdx()));
}

/*
 * Start subscribes to the core's warmup and game-started events and begins the menu loop outright;
 * later changes go through FadeTo, and OnDestroy removes the same two bindings.
 */
#include "game/game_music.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "match/core_controller.h"

void GameMusic::Start() {
  if (core) {
    core->onWarmup += eng::Bind(this, &GameMusic::ToMenu);
    core->onGameStarted += eng::Bind(this, &GameMusic::ToRace);
  }
  if (audioManager && menuMusic) audioManager->PlayMusic(menuMusic.get());
}

void GameMusic::OnDestroy() {
  if (!core) return;
  core->onWarmup -= eng::Bind(this, &GameMusic::ToMenu);
  core->onGameStarted -= eng::Bind(this, &GameMusic::ToRace);
}

void GameMusic::FadeTo(eng::AudioSource* source) {
  // Asking for the source that is already current does nothing, so a repeated warmup does not fade
  // the menu loop into itself.
  if (!audioManager || !source || audioManager->currentMusicSource.get() == source) return;
  audioManager->CrossFadeMusic(source, fadeSeconds);
}

void GameMusic::ToMenu() { FadeTo(menuMusic.get()); }
void GameMusic::ToRace() { FadeTo(raceMusic.get()); }

void RegisterGameMusic() { eng::RegisterComponent<GameMusic>(); }

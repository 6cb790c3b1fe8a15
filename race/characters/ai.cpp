/*
 * Listens to a character's set-up and start events and logs them, subscribing on waking and
 * unsubscribing on destruction.
 */
#include "race/characters/ai.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

void AI::Awake() {
  // An assigned character wins over one on the same object; with neither, nothing is subscribed.
  if (!character) character.Reset(GetComponent<::Character>());
  if (!character) return;
  character->onSetup += eng::Bind(this, &AI::Setup);
  character->onGo += eng::Bind(this, &AI::Go);
}

void AI::OnDestroy() {
  if (!character) return;
  character->onSetup -= eng::Bind(this, &AI::Setup);
  character->onGo -= eng::Bind(this, &AI::Go);
}

void AI::Setup() { eng::Debug::Log("AI " + gameObject().name() + " Setup", this); }
void AI::Go() { eng::Debug::Log("AI " + gameObject().name() + " Go", this); }

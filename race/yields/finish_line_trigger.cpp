#include "race/yields/finish_line_trigger.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "race/characters/player.h"

void FinishLineTrigger::Awake() {
  // Without a volume the race could never be won here: say so where the level is built.
  for (auto* c : gameObject().GetComponents<eng::Collider>())
    if (c->isTrigger()) return;
  eng::Debug::LogWarning("FinishLineTrigger " + gameObject().name() + " has no trigger volume: nothing can cross it",
                         this);
}

void FinishLineTrigger::OnTriggerEnter(eng::Collider& other) {
  if (Player* p = other.gameObject().GetComponentInParent<Player>()) p->WinTrigger();
}

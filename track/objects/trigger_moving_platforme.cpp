/*
 * Starts the platforms registered with a zone and hides its listed objects in the same call.
 */
#include "track/objects/trigger_moving_platforme.h"

#include <algorithm>

#include "track/objects/moving_platforme.h"

// Null is ignored, and a platform already listed is not added twice.
void TriggerMovingPlatforme::Init(MovingPlatforme* plateforme) {
  if (!plateforme) return;
  const eng::ObjectRef<MovingPlatforme> ref(plateforme);
  if (std::find(_ListPlatforme.begin(), _ListPlatforme.end(), ref) == _ListPlatforme.end())
    _ListPlatforme.push_back(ref);
}

void TriggerMovingPlatforme::ActiveObstacle() {
  for (auto& p : _ListPlatforme)
    if (p) p->Activate(true);
  for (auto& o : _ListObjectToDisable)
    if (o) o->SetActive(false);
}

// Only shows the objects again; the platforms are left as they are.
void TriggerMovingPlatforme::RestCollectible() {
  for (auto& o : _ListObjectToDisable)
    if (o) o->SetActive(true);
}

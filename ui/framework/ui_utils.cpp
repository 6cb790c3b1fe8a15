/*
 * Checks each interface hit under a point, not just the front one, so a plain image over a button
 * still blocks. Without an event system nothing does.
 */
#include "ui/framework/ui_utils.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "ui/framework/ui_input_blocker.h"

bool UIUtils::IsInputBlocked(const eng::Vector2& inputPos) {
  eng::EventSystem* events = eng::EventSystem::current();
  if (!events) return false;
  for (const auto& hit : events->RaycastAll(inputPos)) {
    eng::GameObject* go = hit.gameObject;
    if (go && (go->GetComponent<eng::Button>() || go->GetComponent<UIInputBlocker>())) return true;
  }
  return false;
}

/*
 * Tells whether a screen point belongs to the interface, using the current event system, and
 * places interface elements over world points by projecting these through the main camera.
 */
#include "toolkit/ui/ui_utils.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/ui_input_blocker.h"

bool UIUtils::IsInputBlocked(const eng::Vector2& inputPos) {
  eng::EventSystem* events = eng::EventSystem::current();
  if (!events) return false;
  // Goes through the hits until one blocks, so a plain label in front of a button does not hide
  // it.
  for (const auto& hit : events->RaycastAll(inputPos)) {
    eng::GameObject* go = hit.gameObject;
    if (go && (go->GetComponent<eng::Button>() || go->GetComponent<UIInputBlocker>())) return true;
  }
  return false;
}

void UIUtils::AlignToWorldPosition(const eng::Vector3& targetWorldPosition, eng::RectTransform* uiObjectToAlign) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !uiObjectToAlign) return;
  eng::Vector3 screen = cam->WorldToScreenPoint(targetWorldPosition);
  if (screen.z <= 0.0f) return;
  // On an overlay canvas one world unit is one screen pixel.
  eng::Transform& t = uiObjectToAlign->transform();
  // Keeps the element's own z, because screen.z is a distance from the camera, not a place on the
  // canvas.
  t.set_position(eng::Vector3(screen.x, screen.y, t.position().z));
}

void UIUtils::AlignToWorldObject(const eng::Transform* worldObject, eng::RectTransform* uiObjectToAlign) {
  if (worldObject) AlignToWorldPosition(worldObject->position(), uiObjectToAlign);
}

/*
 * Turns a world position into the place, angle and size of a screen arrow. Awake finds the
 * rectangles, then OnEnable and each Update run Step, which hides the visual without a target and
 * otherwise calls OrientToTarget. That projects the target through the main camera and passes
 * plain numbers to Place, which does the geometry and has the last word on visibility.
 */
#include "ui/hud/ui_target_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

void UITargetArrow::Awake() {
  rectTransform.Reset(GetComponent<eng::RectTransform>());
  if (auto* canvas = GetComponentInParent<eng::Canvas>(true))
    if (eng::Canvas* root = canvas->rootCanvas()) canvasRect.Reset(root->GetComponent<eng::RectTransform>());
  if (eng::GameObject* v = visual.get()) v->SetActive(false);
}

void UITargetArrow::OnEnable() {
  if (eng::RectTransform* c = canvasRect.get()) uiOffset = c->rect().size() * 0.5f;
  // Places the arrow on being enabled, so it does not wait for the next Update at an old position.
  Step();
}

void UITargetArrow::Update() { Step(); }

void UITargetArrow::Step() {
  eng::GameObject* v = visual.get();
  if (!target) {
    if (v) v->SetActive(false);
    return;
  }
  if (v) v->SetActive(true);
  OrientToTarget();
}

void UITargetArrow::OrientToTarget() {
  eng::Camera* cam = eng::Camera::main();
  eng::Transform* t = target.get();
  eng::RectTransform* c = canvasRect.get();
  if (!cam || !t) return;
  const eng::Vector3 world = t->position();
  // Without a canvas rectangle, doubling the stored half size gives back the full size.
  const eng::Vector2 size = c ? c->rect().size() : uiOffset * 2.0f;
  Place(cam->WorldToViewportPoint(world), size, glm::length(world - cam->transform().position()));
}

bool UITargetArrow::Place(const eng::Vector3& p, const eng::Vector2& canvasSize, float worldDistance) {
  eng::GameObject* v = visual.get();
  // With a side margin of 0.05, a target at x = 1.3 is held at 0.95.
  float x = std::clamp(p.x, sideMargin, 1.0f - sideMargin);
  float y = std::clamp(p.y, bottomMargin, 1.0f - topMargin);
  const bool behind = p.z <= 0.0f;
  // Exact comparison works here because clamp returns a value already in range unchanged.
  const bool onScreen = x == p.x && y == p.y && !(considerBehindOffscreen && behind);
  if ((onScreen && !displayOnscreen) || (!onScreen && !displayOffscreen)) {
    if (v) v->SetActive(false);
    return false;
  }
  if (behind) {
    x = std::clamp(1.0f - p.x, sideMargin, 1.0f - sideMargin);
    y = std::clamp(1.0f - p.y, bottomMargin, 1.0f - topMargin);
    if (clampToSidesIfBehind) {
      // The two diagonals split the view into four triangles, and the point goes to the edge of
      // its own: (0.2, 0.5) goes left, (0.6, 0.8) goes to the top.
      if (x < y) {
        if (x < 1.0f - y)
          x = sideMargin;
        else
          y = 1.0f - topMargin;
      } else {
        if (y < 1.0f - x)
          y = bottomMargin;
        else
          x = 1.0f - sideMargin;
      }
    }
  }
  const eng::Vector2 half = canvasSize * 0.5f;
  // Viewport origin is a corner, local origin the centre: x = 0.95 on a canvas 1920 wide gives
  // 1824 - 960 = 864.
  const eng::Vector3 local(x * canvasSize.x - half.x, y * canvasSize.y - half.y, 0.0f);
  if (eng::RectTransform* rt = rectTransform.get()) {
    rt->transform().set_localPosition(local);
    eng::Vector2 up(local.x, local.y);
    // Off screen the arrow points away from the centre; on screen it points back towards it.
    if (onScreen) up = -up;
    // At the very centre there is no direction, so the last rotation is kept.
    if (glm::length(up) > 1e-4f) {
      // The angle about the screen axis that turns +Y to `up` (+Z turns +X to +Y).
      const float angle = std::atan2(-up.x, up.y) * 57.29578f;
      rt->transform().set_localRotation(eng::Quat::Euler(0.0f, 0.0f, angle));
    }
  }
  float scale = 1.0f;
  if (scaleOnSides)
    scale = 1.0f - std::clamp((std::fabs(y - p.y) + std::fabs(x - p.x)) / scaleOnSidesmaxDist, 0.0f, 1.0f);
  if (scalePerWorldDistance) scale *= scalePerRealWorldDistance.Evaluate(worldDistance);
  if (v) {
    v->SetActive(true);
    v->transform().set_localScale(eng::Vector3(scale));
  }
  return true;
}

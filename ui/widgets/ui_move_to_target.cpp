#include "ui/widgets/ui_move_to_target.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit::UI {

void UIMoveToTarget::OnEnable() {
  if (!rectTransform) rectTransform.Reset(GetComponent<eng::RectTransform>());
  StartMove();
}

void UIMoveToTarget::Start() {
  if (!rectTransform) rectTransform.Reset(GetComponent<eng::RectTransform>());
  // OnEnable has just started a flight; the first start only adds one when enabling did not.
  if (autoStart && !move_.IsRunning()) StartMove();
}

void UIMoveToTarget::StartMove() {
  if (!isActiveAndEnabled()) return;
  if (move_.IsRunning()) StopCoroutine(move_);
  move_ = StartCoroutine(Move());
}

eng::Routine UIMoveToTarget::Move() {
  co_await eng::WaitForEndOfFrame{};
  if (initialDelay > 0.0f) co_await eng::WaitForSecondsRealtime(initialDelay);
  eng::RectTransform* rt = rectTransform.get();
  if (!rt) co_return;
  rt->Sync();
  const eng::Vector2 start = rt->anchoredPosition();
  eng::Vector2 offset(0.0f);
  if (eng::RectTransform* to = target.get()) {
    // The target's place in this element's parent space: its local position when both share
    // a parent, and still right when they do not.
    to->Sync();
    eng::Vector3 world = to->transform().position();
    eng::Transform* parent = rt->transform().parent();
    eng::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    eng::Vector3 mine = rt->transform().localPosition();
    offset = eng::Vector2(local.x - mine.x, local.y - mine.y);
  }
  const float begin = eng::Time::unscaledTime();
  for (;;) {
    float p = animDuration > 0.0f ? std::clamp((eng::Time::unscaledTime() - begin) / animDuration, 0.0f, 1.0f) : 1.0f;
    rt->set_anchoredPosition(
        eng::Vector2(start.x + xCurve.Evaluate(p) * offset.x, start.y + yCurve.Evaluate(p) * offset.y));
    if (p >= 1.0f) break;
    co_await eng::NextFrame{};
  }
  onMoveDone.Invoke();
  if (destroyOnEnd) Pooling::PoolsManager::ReleaseObject(&gameObject());
}

}  // namespace Ovix::MoxaToolkit::UI

#include "toolkit/camera_rig/camera_brain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace Ovix::MoxaToolkit::CameraRig {

namespace {
float EaseInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
  return t * t * (3 - 2 * t);
}

CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
  return {a.position + (b.position - a.position) * t, eng::Quat::Slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

// Around `pivot`: the direction from it turns along the great circle, the distance eases, the
// path rises by `lift` at its middle, and the view turns towards the pivot on the way.
CameraPose Orbit(const CameraPose& a, const CameraPose& b, const eng::Vector3& pivot, float t, float lift) {
  const eng::Vector3 da = a.position - pivot, db = b.position - pivot;
  const float ra = glm::length(da), rb = glm::length(db);
  if (ra < 1e-3f || rb < 1e-3f) return Lerp(a, b, t);
  const eng::Vector3 ua = da / ra, ub = db / rb, up(0, 1, 0);
  const float w = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
  const float arch = std::sin(3.14159265f * t);
  eng::Vector3 dir;
  if (std::sin(w) < 1e-3f)  // the same way, or opposite ways: over the top
    dir = glm::normalize(ua * (1 - t) + ub * t + up * arch + eng::Vector3(0, 1e-4f, 0));
  else
    dir = (ua * std::sin((1 - t) * w) + ub * std::sin(t * w)) / std::sin(w);
  CameraPose out = Lerp(a, b, t);
  out.position = pivot + dir * (ra + (rb - ra) * t) + up * (lift * arch);
  const eng::Vector3 look = pivot - out.position;
  if (glm::dot(look, look) > 1e-8f)
    out.rotation = eng::Quat::Slerp(out.rotation, eng::Quat::LookRotation(glm::normalize(look)), arch);
  return out;
}
}  // namespace

VirtualCamera* CameraBrain::Choose() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : VirtualCamera::Live()) {
    VirtualCamera* c = ref.get();
    if (!c) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->liveSequence() > best->liveSequence()))
      best = c;
  }
  return best;
}

void CameraBrain::LateUpdate() { ManualUpdate(eng::Time::deltaTime()); }

void CameraBrain::ManualUpdate(float dt) {
  // By index: the list only changes through OnEnable/OnDisable, never from UpdateState.
  const auto& live = VirtualCamera::Live();
  for (size_t i = 0; i < live.size(); ++i)
    if (VirtualCamera* c = live[i].get()) c->UpdateState(dt);

  VirtualCamera* best = Choose();
  if (best != active_.get()) {
    if (hasShown_ && best && blendTime > 0) {
      from_ = shown_;
      previous_ = active_;
      blending_ = true;
      blendElapsed_ = 0;
    } else {
      blending_ = false;
    }
    active_.Reset(best);
  }
  if (!best) return;

  CameraPose pose = best->State();
  if (blending_) {
    blendElapsed_ += dt;
    // Blend from the old camera while it lives, else from where the view was.
    CameraPose start = previous_ ? previous_->State() : from_;
    if (blendElapsed_ >= blendTime) {
      blending_ = false;
    } else {
      const float t = EaseInOut(blendElapsed_ / blendTime);
      const eng::Transform* target = best->lookAt.get();
      pose = blendAroundTarget && target ? Orbit(start, pose, target->position(), t, blendLift) : Lerp(start, pose, t);
    }
  }
  Apply(pose);
}

void CameraBrain::Apply(const CameraPose& pose) {
  shown_ = pose;
  hasShown_ = true;
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (eng::Camera* cam = Output()) cam->fieldOfView = pose.fieldOfView;
  onPoseApplied.Invoke();
}

eng::Camera* CameraBrain::Output() {
  if (outputCamera) return outputCamera.get();
  if (!ownCamera_) ownCamera_ = GetComponent<eng::Camera>();
  return ownCamera_.get();
}

}  // namespace Ovix::MoxaToolkit::CameraRig

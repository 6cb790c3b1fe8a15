#include "toolkit/camera_rig/camera_brain.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace Ovix::MoxaToolkit::CameraRig {

namespace {
float EaseInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
  return {a.position + (b.position - a.position) * t, eng::Quat::Slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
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
      pose = Lerp(start, pose, EaseInOut(blendElapsed_ / blendTime));
    }
  }
  Apply(pose);
}

void CameraBrain::Apply(const CameraPose& pose) {
  shown_ = pose;
  hasShown_ = true;
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (eng::Camera* cam = Output()) cam->fieldOfView = pose.fieldOfView;
}

eng::Camera* CameraBrain::Output() {
  if (outputCamera) return outputCamera.get();
  if (!ownCamera_) ownCamera_ = GetComponent<eng::Camera>();
  return ownCamera_.get();
}

}  // namespace Ovix::MoxaToolkit::CameraRig

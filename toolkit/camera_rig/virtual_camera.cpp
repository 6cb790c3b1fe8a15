/*
 * Computes the view each virtual camera proposes, frame by frame. Enabling a camera adds it to a
 * list held by the world and arms a snap, so its first update jumps to the target instead of
 * gliding in. Each update damps a base pose, position first and then rotation, and derives the
 * published pose from it by adding noise. The noisy pose is not fed back into the damping.
 */
#include "toolkit/camera_rig/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "toolkit/camera_rig/perlin_noise.h"

namespace Ovix::MoxaToolkit::CameraRig {

namespace {

struct LiveCameras {
  std::vector<eng::ObjectRef<VirtualCamera>> list;
  // Starts at 1, so a liveSeq_ of 0 means the camera has not been enabled yet.
  uint64_t nextSeq = 1;
};
LiveCameras& Registry() { return eng::World::Get().Service<LiveCameras>(); }

// Share of the remaining gap closed in dt for a damping time: 1% is left after `damping` seconds.
float Approach(float damping, float dt) {
  // Zero or negative damping closes the whole gap at once and avoids the division below.
  if (damping <= 0) return 1;
  // With damping 0.3 and dt 0.1 the exponent is -1.535, so 21.5% of the gap is left and 0.785 is
  // returned. Two steps of 0.05 leave the same share, so the motion does not depend on frame rate.
  return 1 - std::exp(-4.6052f * dt / damping);
}

eng::Quaternion YawOnly(const eng::Quaternion& q) {
  eng::Vector3 f = q * eng::Vector3(0, 0, 1);
  f.y = 0;
  // A target facing almost straight up or down has no usable heading, and normalizing so short a
  // vector would blow up, so the identity rotation stands in.
  if (glm::dot(f, f) < 1e-8f) return eng::Quaternion(1, 0, 0, 0);
  return eng::Quat::LookRotation(glm::normalize(f));
}

}  // namespace

const std::vector<eng::ObjectRef<VirtualCamera>>& VirtualCamera::Live() { return Registry().list; }

void VirtualCamera::OnEnable() {
  auto& r = Registry();
  r.list.emplace_back(this);
  liveSeq_ = r.nextSeq++;
  snap_ = true;
}

void VirtualCamera::OnDisable() {
  auto& list = Registry().list;
  // Dead references are swept out along with this camera.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& c) { return !c || c.get() == this; }),
             list.end());
}

eng::Vector3 VirtualCamera::FollowPoint() const {
  const eng::Transform* t = follow.get();
  if (!t) return transform().position();
  switch (binding) {
    case FollowBinding::World:
      return t->position() + followOffset;
    case FollowBinding::TargetYaw:
      return t->position() + YawOnly(t->rotation()) * followOffset;
    case FollowBinding::Target:
      return t->position() + t->rotation() * followOffset;
  }
  // Reached only when binding holds a number outside the enum; the offset is then dropped.
  return t->position();
}

void VirtualCamera::UpdateState(float dt) {
  // Without a follow target the camera stands where its own object is, unless it had a target
  // before: then it holds the view it had (a lost race leaves the camera where it was). The
  // same for the look-at target and the rotation.
  if (follow) {
    eng::Vector3 want = FollowPoint();
    if (snap_) {
      base_.position = want;
    } else {
      eng::Vector3& p = base_.position;
      p.x += (want.x - p.x) * Approach(followDamping.x, dt);
      p.y += (want.y - p.y) * Approach(followDamping.y, dt);
      p.z += (want.z - p.z) * Approach(followDamping.z, dt);
    }
    hadFollow_ = true;
  } else if (!hadFollow_ || snap_) {
    // A pending snap overrides the held position, so a re-enabled camera without a target starts
    // from its own object.
    base_.position = transform().position();
  }
  if (const eng::Transform* l = lookAt.get()) {
    eng::Quaternion wantRot = base_.rotation;
    // Aims from the position just updated above; running this block first would aim from last
    // frame's place.
    eng::Vector3 dir = l->position() - base_.position;
    // A target at the camera's own position gives no direction, so the current rotation is kept.
    if (glm::dot(dir, dir) > 1e-8f) wantRot = eng::Quat::LookRotation(glm::normalize(dir));
    base_.rotation = snap_ ? wantRot : eng::Quat::Slerp(base_.rotation, wantRot, Approach(lookAtDamping, dt));
    hadLookAt_ = true;
  } else if (!hadLookAt_ || snap_) {
    base_.rotation = transform().rotation();
  }
  base_.fieldOfView = fieldOfView;
  snap_ = false;

  state_ = base_;
  // Advances even at zero amplitude. At the default 0.8 Hz and gain 1, half a second adds 0.4
  // noise units.
  noiseTime_ += dt * noise.frequencyGain * noise.frequency;
  if (noise.amplitudeGain != 0) {
    auto s = static_cast<uint32_t>(noise.seed);
    float a = noise.amplitudeGain;
    // Each of the six channels has its own seed and time offset. The offsets differ in their
    // fractions (0, .7, .1, .3, .9, .5) because the noise is zero at every integer, and
    // whole-number offsets would bring all channels to rest together.
    eng::Vector3 dp(PerlinNoise1D(noiseTime_, s) * noise.positionAmplitude.x,
                    PerlinNoise1D(noiseTime_ + 31.7f, s + 1) * noise.positionAmplitude.y,
                    PerlinNoise1D(noiseTime_ + 63.1f, s + 2) * noise.positionAmplitude.z);
    eng::Vector3 dr(PerlinNoise1D(noiseTime_ + 97.3f, s + 3) * noise.rotationAmplitude.x,
                    PerlinNoise1D(noiseTime_ + 131.9f, s + 4) * noise.rotationAmplitude.y,
                    PerlinNoise1D(noiseTime_ + 173.5f, s + 5) * noise.rotationAmplitude.z);
    state_.position += base_.rotation * (dp * a);
    state_.rotation = base_.rotation * eng::Quat::Euler(dr * a);
  }
}

}  // namespace Ovix::MoxaToolkit::CameraRig

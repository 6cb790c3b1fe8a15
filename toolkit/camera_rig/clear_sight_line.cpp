/*
 * Keeps the view of the look-at target open by disabling mesh renderers in the way. Clear runs
 * from the brain's onPoseApplied event, so it tests against the pose just set. It first re-enables
 * entries of hidden_ that no longer block, then scans the render scene for new ones, both through
 * Blocks. OnDisable unsubscribes and restores whatever is still hidden.
 */
#include "toolkit/camera_rig/clear_sight_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "toolkit/camera_rig/camera_brain.h"
#include "toolkit/camera_rig/virtual_camera.h"

namespace Ovix::MoxaToolkit::CameraRig {

namespace {

bool Under(const eng::Transform* t, const eng::Transform& root) {
  for (; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

// Whether the segment from a to b passes through the box (slab test).
bool SegmentHitsBox(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& lo, const eng::Vector3& hi) {
  // t0 to t1 is the stretch of the segment inside every slab so far. Going from z -10 to 0, a slab
  // from -5 to -4 leaves 0.5 to 0.6; an empty stretch is a miss.
  float t0 = 0, t1 = 1;
  const eng::Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab: dividing by d would blow up, and the start alone decides.
    if (std::abs(d[i]) < 1e-7f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool ClearSightLine::Blocks(const eng::MeshRenderer& r, const eng::Vector3& from, const eng::Vector3& to) const {
  const eng::Bounds b = r.bounds();
  const eng::Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
  // The box point closest to the camera; from inside the box it is the camera itself, at distance
  // 0.
  const eng::Vector3 nearest = glm::clamp(from, lo, hi);
  if (glm::dot(nearest - from, nearest - from) < clearance * clearance) return true;
  const eng::Vector3 pad(radius);
  return SegmentHitsBox(from, to, lo - pad, hi + pad);
}

CameraBrain* ClearSightLine::Brain() { return brain ? brain.get() : GetComponent<CameraBrain>(); }

void ClearSightLine::OnEnable() {
  if (CameraBrain* b = Brain()) {
    // Removing first keeps a repeated enable from subscribing twice.
    b->onPoseApplied -= eng::Bind(this, &ClearSightLine::Clear);
    b->onPoseApplied += eng::Bind(this, &ClearSightLine::Clear);
    subscribed_.Reset(b);
  }
}

void ClearSightLine::Clear() {
  CameraBrain* b = Brain();
  VirtualCamera* live = b ? b->ActiveVirtualCamera() : nullptr;
  const eng::Transform* target = live ? live->lookAt.get() : nullptr;
  eng::World* w = world();
  if (!target || !w) {
    RestoreAll();
    return;
  }
  const eng::Vector3 from = transform().position();
  const eng::Vector3 toTarget = target->position() - from;
  const float length = glm::length(toTarget);
  // At length 10 and margin 1.5 the line ends 85% of the way. Within the margin it shrinks to the
  // camera's position, which also avoids dividing by zero.
  const eng::Vector3 to = length > margin ? from + toTarget * ((length - margin) / length) : from;
  const eng::Transform& subject = *target;

  // Switched off earlier and clear of the line now: back on.
  for (size_t i = 0; i < hidden_.size();) {
    eng::MeshRenderer* r = hidden_[i].get();
    if (r && Blocks(*r, from, to)) {
      ++i;
      continue;
    }
    if (r) r->set_enabled(true);
    // The last entry fills the gap, so i stays put to test it next.
    hidden_[i] = hidden_.back();
    hidden_.pop_back();
  }
  // Switching off removes a renderer from the scene's list: walk a copy.
  const std::vector<eng::MeshRenderer*>& live_ = w->Service<eng::RenderScene>().meshRenderers;
  scratch_.assign(live_.begin(), live_.end());
  // The cutoff grows with the target's distance: reach 40 and length 11 give 51.
  const float reach2 = (reach + length) * (reach + length);
  for (eng::MeshRenderer* r : scratch_) {
    const eng::GameObject& go = r->gameObject();
    if ((keepLayers.value >> (go.layer() & 31)) & 1) continue;
    const eng::Vector3 d = r->transform().position() - from;
    if (glm::dot(d, d) > reach2) continue;
    if (Under(&go.transform(), subject) || !Blocks(*r, from, to)) continue;
    r->set_enabled(false);
    hidden_.emplace_back(r);
  }
}

void ClearSightLine::OnDisable() {
  // Uses the brain subscribed to, as the brain field may have changed since.
  if (CameraBrain* b = subscribed_.get()) b->onPoseApplied -= eng::Bind(this, &ClearSightLine::Clear);
  subscribed_.Reset();
  RestoreAll();
}

void ClearSightLine::RestoreAll() {
  for (auto& ref : hidden_)
    if (eng::MeshRenderer* r = ref.get()) r->set_enabled(true);
  hidden_.clear();
}

}  // namespace Ovix::MoxaToolkit::CameraRig

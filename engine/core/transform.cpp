/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. Setters change the local values and call MarkDirty, which flags the whole subtree; the
 * next localToWorldMatrix call rebuilds the cached matrix, so even const reads may write the
 * cache. World-space setters first convert through the parent. A GameObject is owned by its
 * parent's children_ or by its scene's roots_, and SetParent moves that ownership along with the
 * parent link.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

namespace {
Matrix4x4 TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  // Scaling the rotation's columns equals T * R * S without two matrix products: a point is
  // scaled, then rotated, then moved.
  Matrix4x4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}
// Degrees in [0, 360).
Vector3 EulerDegrees(const Quaternion& q) {
  // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
  Matrix4x4 m = glm::mat4_cast(q);
  float sx = -m[2][1];  // row 1, column 2
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Away from the poles cos(x) is positive and cancels inside both atan2 calls. Within about 0.8
  // degrees of x = ±90, y and z turn about nearly the same axis, so z is fixed at 0 and y carries
  // the whole turn.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}
Quaternion EulerToQuat(const Vector3& e) {
  Quaternion qx = glm::angleAxis(glm::radians(e.x), Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(glm::radians(e.y), Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(glm::radians(e.z), Vector3(0, 0, 1));
  // The rightmost factor applies first: z, then x, then y. EulerDegrees relies on this order.
  return qy * qx * qz;
}
}  // namespace

Transform::~Transform() = default;

// Recurses even into children that are already dirty, so their versions advance too. While
// changeReported_ is set, further changes do not call the observer again.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  if (observer_ && !changeReported_) {
    changeReported_ = true;
    observer_->OnTransformChanged(*this);
  }
  for (auto& c : children_) c->transform_.MarkDirty();
}

void Transform::set_localPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::set_localRotation(const Quaternion& q) {
  // Normalizing stops rounding error from building up when rotations are multiplied repeatedly, as
  // Rotate does.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::set_localScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return EulerDegrees(localRotation_); }
void Transform::set_localEulerAngles(const Vector3& e) { set_localRotation(EulerToQuat(e)); }

// Climbs only to the nearest clean ancestor. This works because MarkDirty flags all descendants,
// so a clean node cannot sit below a dirty one.
const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
// Multiplies per axis and ignores rotation, so it is approximate under uneven scaling: below a
// parent scaled (2, 1, 1), a child turned 90 degrees about z still reports (2, 1, 1).
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
Vector3 Transform::eulerAngles() const { return EulerDegrees(rotation()); }

void Transform::set_position(const Vector3& p) {
  // For a parent at (10, 0, 0) with scale 2 and no rotation, world (14, 0, 0) becomes local (2, 0,
  // 0).
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
  MarkDirty();
}
void Transform::set_rotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}
void Transform::set_eulerAngles(const Vector3& e) { set_rotation(EulerToQuat(e)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::set_forward(const Vector3& f) {
  // A near-zero vector has no direction and normalizing it would give NaN, so the rotation is
  // kept.
  if (glm::length(f) < 1e-6f) return;
  set_rotation(glm::quatLookAtLH(glm::normalize(f), Vector3(0, 1, 0)));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
// Uses rotation only, so length is preserved; TransformVector also applies scale, its w of 0
// dropping just the translation.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
  set_position(position() + (worldSpace ? d : TransformDirection(d)));
}
void Transform::Rotate(const Vector3& e, bool worldSpace) {
  Quaternion r = EulerToQuat(e);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    set_rotation(r * rotation());
  else
    set_localRotation(localRotation_ * r);
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  set_rotation(glm::quatLookAtLH(glm::normalize(d), worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int i) const {
  DS_ASSERT(i >= 0 && i < childCount(), "Transform::GetChild: index out of range");
  return &children_[static_cast<size_t>(i)]->transform_;
}

// Descends one name per segment and takes the first match without backtracking: with two children
// "a", "a/b" searches only the first. Empty segments are skipped, so an empty path returns this
// transform.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // The <= admits start == size after a trailing slash, where substr is still valid and yields an
  // empty segment.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    const std::string_view seg =
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!seg.empty()) {
      const Transform* next = nullptr;
      for (auto& c : cur->children_)
        if (c->name() == seg) {
          next = &c->transform_;
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, which lets SetParent also reject itself as parent.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* c = this; c; c = c->parent_)
    if (c == t) return true;
  return false;
}

// Hands ownership to the caller and leaves the child's parent_ unchanged, so the caller must
// relink it.
std::unique_ptr<GameObject> Transform::TakeChild(GameObject* go) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == go; });
  DS_ASSERT(it != children_.end(), "internal invariant");
  auto owned = std::move(*it);
  children_.erase(it);
  gameObject_->TouchStructure();
  return owned;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  DS_ASSERT(!(p && p->IsChildOf(this)), "Transform::SetParent: would create a cycle");
  // A cycle would make the objects own each other and the recursive walks endless; returning here
  // leaves the hierarchy untouched.
  if (p && p->IsChildOf(this)) return;
  GameObject* go = gameObject_;
  // The world pose must be read before relinking, while parent_ still leads through the old chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  // Keeps the object alive while it is in neither list.
  std::unique_ptr<GameObject> owned;
  Scene* oldScene = go->scene_;
  if (parent_)
    owned = parent_->TakeChild(go);
  else {
    auto& roots = oldScene->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == go; });
    DS_ASSERT(it != roots.end(), "internal invariant");
    owned = std::move(*it);
    roots.erase(it);
  }
  // Detaching to no parent keeps the object in its current scene, as a root.
  Scene* newScene = p ? p->gameObject_->scene_ : oldScene;
  parent_ = p;
  if (p) {
    p->children_.push_back(std::move(owned));
    p->gameObject_->TouchStructure();
  } else
    newScene->roots_.push_back(std::move(owned));

  if (worldPositionStays) {
    if (p) {
      localPosition_ = Vector3(p->worldToLocalMatrix() * Vector4(wp, 1));
      localRotation_ = glm::normalize(glm::inverse(p->rotation()) * wr);
      Vector3 ps = p->lossyScale();
      // Dividing by a near-zero parent scale would blow up, so that axis takes the world value as
      // is. Normally world 6 under parent 2 gives local 3.
      auto safe = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
      localScale_ = Vector3(safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z));
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  if (newScene != oldScene) go->SetSceneRecursive(newScene);
  // Runs last, when links, pose and scene are already the new ones.
  if (World* w = go->world()) w->OnActivationChanged(*go);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == gameObject_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject_->scene_->roots_;
  int cur = GetSiblingIndex();
  if (cur < 0) return;
  // The index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B,
  // C, A, D. Clamping keeps the insert in range.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[static_cast<size_t>(cur)]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(owned));
  if (parent_) parent_->gameObject_->TouchStructure();
}

void Transform::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : gameObject_->scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

uint64_t Transform::version() const { return version_; }

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->transform_.SetParent(nullptr, true);
}

}  // namespace eng

#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace eng {

class GameObject;
class Transform;

// Told when a watched transform, or one of its ancestors, changes: once, until the observer
// acknowledges it. Lets a system (physics) visit only what moved instead of scanning everything.
class TransformObserver {
 public:
  virtual void OnTransformChanged(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;
};

// Position, rotation and scale of a GameObject relative to its parent; owns the children.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  ~Transform() override;

  GameObject& gameObject() const { return *gameObject_; }

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void set_localPosition(const Vector3& p);
  void set_localRotation(const Quaternion& q);
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& e);

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const;
  void set_position(const Vector3& p);
  void set_rotation(const Quaternion& q);
  void set_eulerAngles(const Vector3& e);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void set_forward(const Vector3& f);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 TransformVector(const Vector3& v) const;     // rotation and scale
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, bool worldSpace = false);
  void Rotate(const Vector3& eulers, bool worldSpace = false);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Transform* Find(const std::string& path) const;  // "A/B/C" below this transform
  bool IsChildOf(const Transform* t) const;        // true for itself, like the engines we follow
  void SetParent(Transform* p, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Bumped on every change of this transform or an ancestor; cheap "did it move?" checks.
  uint64_t version() const;
  void DetachChildren();

  // One observer per transform; nullptr stops watching. The next change after Watch or
  // AcknowledgeChange is reported.
  void Watch(TransformObserver* observer) {
    observer_ = observer;
    changeReported_ = false;
  }
  void AcknowledgeChange() { changeReported_ = false; }
  TransformObserver* observer() const { return observer_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scene;
  void MarkDirty();
  std::unique_ptr<GameObject> TakeChild(GameObject* go);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
  TransformObserver* observer_ = nullptr;
  bool changeReported_ = false;
};

}  // namespace eng

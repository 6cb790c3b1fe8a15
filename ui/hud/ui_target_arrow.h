#pragma once
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// An arrow on the screen's edge pointing at a world target outside the view (or, optionally,
// over it when it is in view). A target behind the camera is mirrored to the opposite side.
class UITargetArrow : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Image> thumbnail;
  eng::ObjectRef<eng::Transform> target;
  eng::ObjectRef<eng::GameObject> visual;
  bool displayOffscreen = true;
  bool displayOnscreen = false;
  bool considerBehindOffscreen = false;
  bool clampToSidesIfBehind = false;
  float bottomMargin = 0.05f;
  float topMargin = 0.05f;
  float sideMargin = 0.05f;
  float scaleOnSidesmaxDist = 0.5f;
  bool scaleOnSides = false;
  eng::AnimationCurve scalePerRealWorldDistance = eng::AnimationCurve::Linear(0, 1, 1, 1);
  bool scalePerWorldDistance = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("thumbnail", thumbnail);
    v("target", target);
    v("visual", visual);
    v("displayOffscreen", displayOffscreen);
    v("displayOnscreen", displayOnscreen);
    v("considerBehindOffscreen", considerBehindOffscreen);
    v("clampToSidesIfBehind", clampToSidesIfBehind);
    v("bottomMargin", bottomMargin);
    v("topMargin", topMargin);
    v("sideMargin", sideMargin);
    v("scaleOnSidesmaxDist", scaleOnSidesmaxDist);
    v("scaleOnSides", scaleOnSides);
    v("scalePerRealWorldDistance", scalePerRealWorldDistance);
    v("scalePerWorldDistance", scalePerWorldDistance);
  }

  // Places and turns the arrow for a target at viewport point p (x, y in 0..1, z the depth)
  // on a canvas of the given size; false when the arrow is not to be shown. OrientToTarget
  // feeds it the main camera's view of the target.
  bool Place(const eng::Vector3& p, const eng::Vector2& canvasSize, float worldDistance);
  void OrientToTarget();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Step();
  eng::ObjectRef<eng::RectTransform> rectTransform;
  eng::ObjectRef<eng::RectTransform> canvasRect;
  eng::Vector2 uiOffset{0.0f};
};

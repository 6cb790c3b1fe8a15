#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace eng {

// A ribbon behind a moving object: a point is added each time the object has moved
// minVertexDistance from the last one while emitting; points older than `time` seconds (game
// time) are dropped. Width and colour run from start (the newest point, at the object) to end
// (the oldest). Simulated in LateUpdate, headless too.
class TrailRenderer : public Renderer {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::white;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
  }

  struct Point {
    Vector3 position;
    double time;  // game time when laid
  };

  void Clear() { points_.clear(); }
  void AddPosition(const Vector3& p);
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int i) const { return points_[static_cast<size_t>(i)].position; }
  const std::vector<Point>& points() const { return points_; }
  // Age of a point as a fraction of `time`: 0 newest, 1 about to drop.
  float AgeFraction(const Point& p) const;
  Color ColorAt(float ageFraction) const { return Color::Lerp(startColor, endColor, ageFraction); }
  float WidthAt(float ageFraction) const { return startWidth + (endWidth - startWidth) * ageFraction; }

  Bounds bounds() const override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void DropOld(double now);
  std::vector<Point> points_;  // oldest first; a vector, so a steady trail allocates nothing
};

}  // namespace eng

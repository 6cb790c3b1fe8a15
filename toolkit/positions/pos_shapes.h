#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "toolkit/positions/positions_def_stateless.h"

// The formula shapes. Each answers false (and the zero vector) for an index it has no
// position for; none divides by a zero count.
namespace Ovix::Positions {

// Rings of characCirclesCounts[i] positions at radius minRadius + circlesRadiusInc * i, filled
// in order, in the XY plane.
struct PosShapeCircleDef : ShapeDefStateless {
  float minRadius = 3.0f;
  float circlesRadiusInc = 1.5f;
  std::vector<int32_t> characCirclesCounts{1, 5, 10, 20, 30, 1000};

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override;
  template <class V>
  void Reflect(V& v) {
    v("minRadius", minRadius);
    v("circlesRadiusInc", circlesRadiusInc);
    v("characCirclesCounts", characCirclesCounts);
  }
  // Ring and angle (degrees) of `index` within one set of rings; false beyond the last ring.
  bool RingOf(int64_t index, int32_t& ring, float& angleDeg) const;
};
class PosShapeCircle : public PositionsDefStateless<PosShapeCircleDef> {};

// The rings again and again, one layer per zDelta, each layer turned by deltaAnglePerLayer.
struct PosShapeCylinderDef : PosShapeCircleDef {
  float zDelta = 1.0f;
  float deltaAnglePerLayer = 0.0f;

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  template <class V>
  void Reflect(V& v) {
    PosShapeCircleDef::Reflect(v);
    v("zDelta", zDelta);
    v("deltaAnglePerLayer", deltaAnglePerLayer);
  }
};
class PosShapeCylinder : public PositionsDefStateless<PosShapeCylinderDef> {};

// xCount columns of yCount, centred, spacing apart.
struct PosShapeGridDef : ShapeDefStateless {
  float spacing = 1.0f;
  int32_t xCount = 1;
  int32_t yCount = 1;

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override;
  template <class V>
  void Reflect(V& v) {
    v("spacing", spacing);
    v("xCount", xCount);
    v("yCount", yCount);
  }
};
class PosShapeGrid : public PositionsDefStateless<PosShapeGridDef> {};

// Rows of xCount behind one another, filled alternately around the centre.
struct PosShapeLineBehindDef : ShapeDefStateless {
  float spacing = 1.0f;
  int32_t xCount = 1;

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override { return -1; }
  template <class V>
  void Reflect(V& v) {
    v("spacing", spacing);
    v("xCount", xCount);
  }
};
class PosShapeLineBehind : public PositionsDefStateless<PosShapeLineBehindDef> {};

// A flat spiral in XZ, opening by distancePerIndex a step.
struct PosShapeSpiralDef : ShapeDefStateless {
  float minDistance = 1.0f;
  float circleRatioPerIndex = 0.1f;
  float circleRatioLostPerIndex = 0.01f;
  float distancePerIndex = 0.5f;

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override { return -1; }
  template <class V>
  void Reflect(V& v) {
    v("minDistance", minDistance);
    v("circleRatioPerIndex", circleRatioPerIndex);
    v("circleRatioLostPerIndex", circleRatioLostPerIndex);
    v("distancePerIndex", distancePerIndex);
  }
};
class PosShapeSpiral : public PositionsDefStateless<PosShapeSpiralDef> {};

// A random direction in XZ (the world's generator, a new draw every call) at a distance that
// grows with the index and wraps within minMaxDistance.
struct PosShapeRandomCircleDef : ShapeDefStateless {
  eng::Vector2 minMaxDistance{0.0f, 0.0f};
  float distanceGain = 0.1f;

  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override { return -1; }
  template <class V>
  void Reflect(V& v) {
    v("minMaxDistance", minMaxDistance);
    v("distanceGain", distanceGain);
  }
};
class PosShapeRandomCircle : public PositionsDefStateless<PosShapeRandomCircleDef> {};

// A square grown from its corner, one shell at a time.
struct PosShapeUpRightDef : ShapeDefStateless {
  bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const override;
  int32_t GetMaxCount() const override { return -1; }
  template <class V>
  void Reflect(V&) {}
};
class PosShapeUpRight : public PositionsDefStateless<PosShapeUpRightDef> {};

// Another shape's positions, each moved by a random point of the unit ball scaled by
// maxRandomOffset (the world's generator).
class PosModifierRandomOffset : public PositionsDef {
 public:
  eng::ObjectRef<PositionsDef> source;
  eng::Vector3 maxRandomOffset{0.0f};

  template <class V>
  void Reflect(V& v) {
    PositionsDef::Reflect(v);
    v("source", source);
    v("maxRandomOffset", maxRandomOffset);
  }
  bool GetLocalPositionIndexInternal(int32_t index, eng::Vector3& pos) override;
  int32_t GetMaxCount() const override;
};

}  // namespace Ovix::Positions

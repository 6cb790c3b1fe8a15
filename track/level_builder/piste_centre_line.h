#pragma once
#include <cstdint>
#include <vector>

#include "defs/i_piste_measure.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "track/sections/section.h"

// The centre line of a whole built level as one polyline in world space: the grounds of every
// placed section, in order, their Bezier curves sampled about every metre and the gaps between
// grounds (jumps, water) bridged by straight segments. Distances are horizontal, so a drop or a
// jump does not count as ground covered and a straight piste measures what its Z extent does.
class PisteCentreLine : public IPisteMeasure {
 public:
  // Samples the grounds of the sections in order; the previous line is dropped.
  void Build(const std::vector<eng::ObjectRef<::Section>>& sections);
  void Clear();

  bool empty() const { return points_.size() < 2; }
  // Where section i's first ground begins along the line (0 for a section without grounds
  // before any other).
  float SectionStart(size_t i) const { return i < sectionStart_.size() ? sectionStart_[i] : 0.0f; }

  float DistanceAlong(const eng::Vector3& p, int32_t& hint) const override;
  eng::Vector3 PointAt(float distance) const override;
  eng::Vector3 DirectionAt(float distance) const override;
  float Length() const override { return along_.empty() ? 0.0f : along_.back(); }

 private:
  // Squared horizontal distance from p to segment i, and the distance along the line of the
  // nearest point of the segment.
  float SegmentDistance2(size_t i, const eng::Vector3& p, float& along) const;
  void Append(const eng::Vector3& q);

  std::vector<eng::Vector3> points_;
  std::vector<float> along_;  // horizontal length from the first point, per point
  std::vector<float> sectionStart_;
};

// The lowest and highest heading (degrees from +Z, positive towards +X) of the piste of a placed
// section, read from the tangents of its grounds' curves in world space; false without grounds.
bool PisteHeadingRange(const ::Section& section, float& lowest, float& highest);

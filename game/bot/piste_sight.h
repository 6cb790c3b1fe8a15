#pragma once
#include <array>

#include "engine/math/types.h"

// What the bot sees of the piste ahead, as a rider reads the track: centre points found by ray
// casts across the ground, walked forward one step at a time so that the line follows bends.
// Points over water or a gap are guessed on along the last direction and marked unseen.
class PisteSight {
 public:
  struct Point {
    eng::Vector3 centre{0};
    float ground = 0;  // height of the ground under the centre (its y when seen)
    bool seen = false;
  };
  static constexpr int kPoints = 12;      // points ahead of the rider
  static constexpr float kStep = 3.0f;    // metres between points along the piste
  static constexpr float kHalfScan = 16;  // metres searched on either side of a guess

  void Look(const eng::Vector3& pos, float yawDeg, int groundMask);

  // Point i: 0 is across the rider, then one every kStep metres ahead.
  const Point& point(int i) const { return points_[i]; }
  // The centre line at `ahead` metres along the piste (between points, clamped to the last).
  eng::Vector3 CentreAt(float ahead) const;
  // Heading (degrees, the rider's yaw convention) of the piste around `ahead` metres.
  float HeadingAt(float ahead) const;
  // Signed distance of the rider from the centre, positive to its right; 0 when unseen.
  float offset() const { return offset_; }
  bool riderOnPiste() const { return points_[0].seen; }
  // Metres ahead to the first unseen point (a gap, the water), or a large number.
  float seenAhead() const { return seenAhead_; }

  // Ground height under a point: a ray from `from` metres above, down, on the mask.
  static bool GroundAt(const eng::Vector3& p, int mask, float& y, float from = 100.0f, float below = 150.0f);

 private:
  bool Across(const eng::Vector3& guess, const eng::Vector3& right, int mask, Point& out) const;

  std::array<Point, kPoints + 1> points_{};
  float offset_ = 0;
  float seenAhead_ = 0;
};

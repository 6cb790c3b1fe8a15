#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "toolkit/positions/chaikin.h"
#include "toolkit/positions/positions_def.h"
#include "toolkit/random/seeded_random.h"

// The shapes that answer only from a cache computed in one go.
namespace Ovix::Positions {

// Positions every `spacing` along the Chaikin-smoothed polyline of controlPoints; the start
// itself is not one.
class PosShapeCurve : public PositionsDef {
 public:
  float spacing = 1.0f;
  std::vector<eng::Vector3> controlPoints;
  Chaikin::Def chaikinDef;

  template <class V>
  void Reflect(V& v) {
    PositionsDef::Reflect(v);
    v("spacing", spacing);
    v("controlPoints", controlPoints);
    v("chaikinDef", chaikinDef);
  }
  bool ForceUseCache() const override { return true; }
  int32_t GetMaxCount() const override;
  void UpdateCachedPositions(int32_t from, int32_t to) override;
  // After an edit of the settings.
  void DidUpdatePositions() { ResetAllCache(); }
};

// A Poisson-disk scatter in the XZ disk of maxRadius, spaceBetweenPositions apart. `seed`
// fixes the scatter (the same one after every reset), so that a level looks the same each time
// it is built; 0 seeds from the clock once, at creation.
class PosShapePoisson : public PositionsDef {
 public:
  float maxRadius = 40.0f;
  float spaceBetweenPositions = 2.0f;
  int32_t seed = 0;

  PosShapePoisson();
  template <class V>
  void Reflect(V& v) {
    PositionsDef::Reflect(v);
    v("maxRadius", maxRadius);
    v("spaceBetweenPositions", spaceBetweenPositions);
    v("seed", seed);
  }
  bool ForceUseCache() const override { return true; }
  int32_t GetMaxCount() const override { return static_cast<int32_t>(cachedPositions.size()); }
  void UpdateCachedPositions(int32_t from, int32_t to) override;
  // Trims, then computes the scatter again.
  void ResetCache(int32_t startIndex) override;
  MoxaToolkit::SeededRandom& random() { return *random_; }

 private:
  std::unique_ptr<MoxaToolkit::SeededRandom> random_;
};

// A stepped pyramid going back (−z) and up, maxZBack steps deep.
class PosShapePyramidalStairs : public PositionsDef {
 public:
  // More steps than this would give millions of positions.
  static constexpr int32_t kMaxZBack = 100;
  int32_t maxZBack = 10;
  float xSpacing = 0.3f;
  float ySpacing = 1.0f;
  float zSpacing = 0.4f;

  template <class V>
  void Reflect(V& v) {
    PositionsDef::Reflect(v);
    v("maxZBack", maxZBack);
    v("xSpacing", xSpacing);
    v("ySpacing", ySpacing);
    v("zSpacing", zSpacing);
  }
  bool ForceUseCache() const override { return true; }
  int32_t GetMaxCount() const override { return static_cast<int32_t>(cachedPositions.size()); }
  void UpdateCachedPositions(int32_t from, int32_t to) override;

 private:
  void FillToTop(eng::Vector3 q);
  void FillSides(eng::Vector3 q);
};

}  // namespace Ovix::Positions

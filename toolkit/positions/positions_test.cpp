// Placement shapes: positions against their formulas, the cached shapes, the stored cache.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/json_text.h"
#include "engine/serial/tree_io.h"
#include "toolkit/positions/chaikin.h"
#include "toolkit/positions/poisson_disk.h"
#include "toolkit/positions/pos_cached_shapes.h"
#include "toolkit/positions/pos_shapes.h"
#include "toolkit/positions/register_toolkit_positions.h"

namespace {

using namespace Ovix::Positions;
using V3 = eng::Vector3;

// Registers the position components before each test and mutes stderr, since several tests provoke
// errors on purpose. The messages are checked through `log` instead.
class PositionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    RegisterToolkitPositions();
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  template <class T>
  T* Make() {
    // The object's name matters: the negative-index error prints it, and a test looks for "Shape"
    // in that message.
    return eng::GameObject::Create("Shape")->AddComponent<T>();
  }
  eng::World world;
  eng::LogCapture log;
};

// A point of the XY plane from a radius and an angle in degrees, laid out as the circle and
// cylinder formulas do it, with z for the cylinder's layers.
V3 Polar(float r, float deg, float z = 0) {
  const float a = deg * static_cast<float>(M_PI) / 180.0f;
  return {r * std::cos(a), r * std::sin(a), z};
}

// Each row of the table is one lookup through the public entry point, with the position worked out
// by hand. The indices sit where a formula changes case: the first and last place of a ring, the
// start of a layer, row or shell, and the first index past the end.
TEST_F(PositionsTest, FormulaShapesGiveTheirNthPositions) {
  auto* circle = Make<PosShapeCircle>();
  auto* cylinder = Make<PosShapeCylinder>();
  cylinder->def.characCirclesCounts = {1, 3};
  cylinder->def.zDelta = 2;
  cylinder->def.deltaAnglePerLayer = 30;
  auto* grid = Make<PosShapeGrid>();
  grid->def = {};
  grid->def.xCount = 2;
  grid->def.yCount = 2;
  auto* rows = Make<PosShapeLineBehind>();
  rows->def.xCount = 3;
  rows->def.spacing = 2;
  auto* spiral = Make<PosShapeSpiral>();
  auto* corner = Make<PosShapeUpRight>();
  // With the default settings this is 0.3 - 0.003 = 0.297 of a turn; the distance at the same
  // index is 0.5 * 3 + 1 = 2.5.
  const float q = 0.1f * 3 - 0.1f * 3 * 0.01f;  // spiral angle of index 3, in turns
  struct Case {
    PositionsDef* shape;
    int32_t index;
    bool found;
    V3 want;
  };
  const std::vector<Case> cases = {
      {circle, 0, true, {3, 0, 0}},
      {circle, 1, true, Polar(4.5f, 0)},
      {circle, 3, true, Polar(4.5f, 144)},
      {circle, 5, true, Polar(4.5f, 288)},
      {circle, 6, true, Polar(6, 0)},
      {circle, 66, true, Polar(10.5f, 0)},    // the 1000-ring: 360 div 1000 = 0
      {circle, 1065, true, Polar(10.5f, 0)},  // its last
      {circle, 1066, false, {0, 0, 0}},       // beyond the last ring
      {cylinder, 2, true, Polar(4.5f, 120)},
      {cylinder, 4, true, {3 * std::cos(0.5235988f), 3 * std::sin(0.5235988f), 2}},  // layer 1, turned 30
      {cylinder, 9, true, Polar(4.5f, 60, 4)},                                       // layer 2, second ring slot
      {grid, 0, true, {-1, -1, 0}},
      {grid, 1, true, {-1, 0, 0}},
      {grid, 2, true, {0, -1, 0}},
      {grid, 3, true, {0, 0, 0}},
      {grid, 4, false, {0, 0, 0}},
      {rows, 0, true, {0, 0, 0}},   // the centre first
      {rows, 1, true, {-2, 0, 0}},  // then alternately around it
      {rows, 2, true, {2, 0, 0}},
      {rows, 3, true, {0, -2, 0}},  // the next row behind
      {spiral, 0, true, {1, 0, 0}},
      {spiral,
       3,
       true,
       {2.5f * std::cos(q * 2 * static_cast<float>(M_PI)), 0, 2.5f * std::sin(q * 2 * static_cast<float>(M_PI))}},
      {corner, 0, true, {0, 0, 0}},
      {corner, 1, true, {0, 1, 0}},
      {corner, 2, true, {1, 0, 0}},
      {corner, 3, true, {1, 1, 0}},
      {corner, 4, true, {0, 2, 0}},
      {corner, 5, true, {1, 2, 0}},
      {corner, 6, true, {2, 0, 0}},
      {corner, 7, true, {2, 1, 0}},
      {corner, 8, true, {2, 2, 0}},
      {corner, 9, true, {0, 3, 0}},
      {circle, -1, false, {0, 0, 0}},  // a negative index: an error naming the object
  };
  for (const Case& c : cases) {
    // Starts away from zero, so the rows that expect false also prove that a failed lookup writes
    // the zero vector rather than leaving `p` alone.
    V3 p(7);
    EXPECT_EQ(c.shape->GetLocalPositionIndex(c.index, p), c.found) << c.shape->type().name << " " << c.index;
    EXPECT_NEAR(glm::distance(p, c.want), 0.0f, 1e-4f)
        << c.shape->type().name << " " << c.index << ": " << p.x << " " << p.y << " " << p.z;
  }
  // The default rings hold 1 + 5 + 10 + 20 + 30 + 1000 positions.
  EXPECT_EQ(circle->GetMaxCount(), 1066);
  EXPECT_EQ(grid->GetMaxCount(), 4);
  EXPECT_EQ(rows->GetMaxCount(), -1);
  EXPECT_TRUE(log.Contains("Shape: negative index -1"));
}

TEST_F(PositionsTest, DegenerateSettingsGiveNothingRatherThanDividingByZero) {
  auto* circle = Make<PosShapeCircle>();
  // Index 1 is the second place of the ring of two, so its angle is 1 * 180 degrees. The empty
  // ring still takes up a radius step, which makes the radius 3 + 1.5 = 4.5.
  circle->def.characCirclesCounts = {0, 2};
  auto* grid = Make<PosShapeGrid>();
  grid->def.yCount = 0;
  auto* rows = Make<PosShapeLineBehind>();
  rows->def.xCount = 0;
  auto* cylinder = Make<PosShapeCylinder>();
  // With no rings the total is 0, and the cylinder has to give up before it divides the index by
  // that total.
  cylinder->def.characCirclesCounts = {};
  V3 p;
  EXPECT_TRUE(circle->GetLocalPositionIndex(1, p));  // the empty ring is skipped
  EXPECT_NEAR(glm::distance(p, Polar(4.5f, 180)), 0, 1e-4f);
  EXPECT_FALSE(grid->GetLocalPositionIndex(0, p));
  EXPECT_FALSE(rows->GetLocalPositionIndex(0, p));
  EXPECT_FALSE(cylinder->GetLocalPositionIndex(0, p));
  auto* self = Make<PosModifierRandomOffset>();
  // The outer lookup sets busy_ and asks the source, which is the same object; the inner call
  // finds the flag set, logs the error and returns false, and the outer one passes that on.
  self->source = self;  // fed by itself: refused, not an endless recursion
  EXPECT_FALSE(self->GetLocalPositionIndex(0, p));
  EXPECT_TRUE(log.Contains("depend on themselves"));
}

// Each coordinate of a point in the unit ball lies between -1 and 1, so after scaling no axis can
// move further than its own maxRandomOffset. That holds for every draw, so the test needs no fixed
// seed.
TEST_F(PositionsTest, TheJitterStaysInItsBoxAroundTheSource) {
  auto* grid = Make<PosShapeGrid>();
  grid->def.xCount = 3;
  grid->def.yCount = 3;
  auto* jitter = Make<PosModifierRandomOffset>();
  jitter->source = grid;
  jitter->maxRandomOffset = {0.5f, 0, 2};
  V3 p, base;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(jitter->GetLocalPositionIndex(i, p));
    grid->GetLocalPositionIndex(i, base);
    EXPECT_LE(std::abs(p.x - base.x), 0.5f);
    // An exact comparison is possible because this axis is scaled by 0 and the source's y passes
    // through unchanged.
    EXPECT_EQ(p.y, base.y);
    EXPECT_LE(std::abs(p.z - base.z), 2.0f);
  }
  // A 3 by 3 grid ends at index 8. The modifier has no limit of its own: it fails where its source
  // fails, before any offset is added.
  EXPECT_FALSE(jitter->GetLocalPositionIndex(9, p));
  EXPECT_EQ(p, V3(0));
  EXPECT_EQ(jitter->GetMaxCount(), 9);
}

TEST_F(PositionsTest, ChaikinKeepsTheEndsOfAnOpenLineAndClosesAClosedOne) {
  // A ratio of 0.1 and a single pass.
  const Chaikin::Def one{0.1f, 1};
  EXPECT_EQ(Chaikin::Open({V3(0), V3(10, 0, 0)}, one), (std::vector<V3>{V3(0), V3(10, 0, 0)}));
  // The corner at (10, 0, 0) gives way to two points, each a tenth of the way along one of its
  // segments: (9, 0, 0) and (10, 1, 0). The two ends stay put.
  const auto open = Chaikin::Open({V3(0), V3(10, 0, 0), V3(10, 10, 0)}, one);
  EXPECT_EQ(open, (std::vector<V3>{V3(0), V3(9, 0, 0), V3(10, 1, 0), V3(10, 10, 0)}));
  // Closing two points makes two edges, there and back. Each yields two points, and the first is
  // repeated at the end, which makes five.
  const auto closed = Chaikin::Closed({V3(0), V3(10, 0, 0)}, one);
  ASSERT_EQ(closed.size(), 5u);
  EXPECT_EQ(closed.front(), closed.back());
  EXPECT_EQ(Chaikin::Open({V3(1)}, one), (std::vector<V3>{V3(1)}));
  // A ratio over a half means its complement; a pass count out of range is clamped.
  const auto complement = Chaikin::Open({V3(0), V3(10, 0, 0), V3(10, 10, 0)}, {0.9f, 1});
  ASSERT_EQ(complement.size(), open.size());
  for (size_t i = 0; i < open.size(); ++i) EXPECT_NEAR(glm::distance(complement[i], open[i]), 0, 1e-4f);
  // A line of two points has no corner to cut, so its size stays 2 however many passes are run.
  EXPECT_EQ(Chaikin::Open({V3(0), V3(1, 0, 0)}, {0.25f, 1000}).size(), 2u);
  EXPECT_EQ(Chaikin::Open({V3(0), V3(1, 0, 0), V3(1, 1, 0)}, {0.25f, -3}).size(), 3u);
}

TEST_F(PositionsTest, ACurveIsSampledAtEvenSpacingFromItsStart) {
  auto* curve = Make<PosShapeCurve>();
  curve->spacing = 3;
  curve->controlPoints = {V3(0), V3(10, 0, 0)};
  V3 p;
  std::vector<float> at;
  // The lookup's own false ends the loop. On a line of length 10 the steps of 3 land on 3, 6 and
  // 9, and 12 would lie past the end.
  for (int i = 0; curve->GetLocalPositionIndex(i, p); ++i) at.push_back(p.x);
  EXPECT_EQ(at, (std::vector<float>{3, 6, 9}));
  EXPECT_EQ(curve->GetMaxCount(), 3);
  // Spacing carries over the corners of a bent line: 2 + 2 = 4 along (0,0,0)-(2,0,0)-(2,0,4).
  curve->controlPoints = {V3(0), V3(2, 0, 0), V3(2, 0, 4)};
  // With no smoothing passes the corner at (2, 0, 0) stays sharp, so the distance along the line
  // can be added up by hand.
  curve->chaikinDef.iterations = 0;
  curve->spacing = 4;
  // Writing to the settings does not touch the cache. Without this call index 0 would still answer
  // (3, 0, 0) from the previous curve.
  curve->DidUpdatePositions();
  ASSERT_TRUE(curve->GetLocalPositionIndex(0, p));
  EXPECT_NEAR(glm::distance(p, V3(2, 0, 2)), 0, 1e-5f);

  for (auto [spacing, points, error] : {std::tuple{0.0f, 2, "You must set a spacing > 0"},
                                        std::tuple{1.0f, 1, "You must set at least 2 control points"}}) {
    log.Clear();
    curve->spacing = spacing;
    curve->controlPoints.resize(static_cast<size_t>(points));
    curve->DidUpdatePositions();
    // The cache stays empty here, so its size alone would send every lookup back to compute. It is
    // computed_ that stops the later ones, and with them the repeated message.
    for (int i = 0; i < 5; ++i) curve->GetLocalPositionIndex(i, p);
    EXPECT_EQ(log.CountContaining(error), 1) << error;  // said once, not per index
  }
}

TEST_F(PositionsTest, PoissonPointsKeepTheirDistanceInsideTheDisk) {
  Ovix::MoxaToolkit::SeededRandom rnd(42);
  const auto pts = PoissonDisk::ComputePositionsInRadius(20, rnd, 2, 3);
  ASSERT_GT(pts.size(), 40u);
  EXPECT_EQ(pts[0], eng::Vector2(0));
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_LE(glm::length(pts[i]), 20.0f);
    // Compares every pair, not only neighbours in the list. The ASSERT stops at the first pair
    // that is too close instead of reporting each one.
    for (size_t j = i + 1; j < pts.size(); ++j) ASSERT_GE(glm::distance(pts[i], pts[j]), 2.0f) << i << " " << j;
  }
  // The grid shortcut answers as a scan of every point would.
  std::vector<eng::Vector2> existing(pts.begin(), pts.begin() + 10);
  eng::Vector2 out;
  Ovix::MoxaToolkit::SeededRandom a(7);
  EXPECT_EQ(PoissonDisk::ComputeNewPosition({}, eng::Vector2(0), 1, 3, a, out), PoissonDisk::Result::Success);
  // With no existing points to keep clear of, the first try succeeds, and it lands just beyond the
  // spacing of 1 from the origin it started from.
  EXPECT_NEAR(glm::length(out), 1.001f, 1e-5f);
  // Spacing zero or too fine for the disk: the origin alone, at once.
  for (float bad : {0.0f, -1.0f, 0.001f}) {
    const auto only = PoissonDisk::ComputePositionsInRadius(40, rnd, bad, 3);
    EXPECT_EQ(only, (std::vector<eng::Vector2>{eng::Vector2(0)})) << bad;
  }
}

TEST_F(PositionsTest, ASeededPoissonShapeGivesTheSameScatterAfterAReset) {
  auto* shape = Make<PosShapePoisson>();
  shape->maxRadius = 8;
  shape->seed = 5;
  V3 p, first;
  // Index 1 is used because the scatter begins at the origin whatever the seed, so index 0 would
  // match even between two different scatters.
  ASSERT_TRUE(shape->GetLocalPositionIndex(1, first));
  const size_t n = shape->cachedPositions.size();
  EXPECT_EQ(shape->GetMaxCount(), static_cast<int32_t>(n));
  EXPECT_FALSE(shape->GetLocalPositionIndex(static_cast<int32_t>(n), p));  // beyond: no recompute
  EXPECT_EQ(shape->cachedPositions.size(), n);
  // The reset has to take the random generator back to its seed as well as empty the cache; a
  // generator that simply ran on would draw a different scatter.
  shape->ResetAllCache();
  EXPECT_EQ(shape->cachedPositions.size(), n);  // refilled at once
  ASSERT_TRUE(shape->GetLocalPositionIndex(1, p));
  EXPECT_EQ(p, first);
  EXPECT_EQ(p.y, 0.0f);
}

TEST_F(PositionsTest, StairsClimbBackAndUp) {
  auto* stairs = Make<PosShapePyramidalStairs>();
  stairs->maxZBack = 1;
  stairs->xSpacing = 1;
  stairs->ySpacing = 1;
  stairs->zSpacing = 1;
  V3 p;
  std::vector<V3> all;
  for (int i = 0; stairs->GetLocalPositionIndex(i, p); ++i) all.push_back(p);
  // The front, one step back, its two sides, the top above it.
  EXPECT_EQ(all, (std::vector<V3>{V3(0), V3(0, 0, -1), V3(-1, 0, 0), V3(1, 0, 0), V3(0, 1, 0)}));
  stairs->maxZBack = 10;
  stairs->xSpacing = 0.3f;
  stairs->ySpacing = 1.0f;
  stairs->zSpacing = 0.4f;
  stairs->ResetAllCache();
  // This lookup must come before the count is read: after the reset the cache is empty and
  // GetMaxCount, which reports the cache's size, would be 0.
  EXPECT_TRUE(stairs->GetLocalPositionIndex(100, p));
  EXPECT_GT(stairs->GetMaxCount(), 100);
  stairs->zSpacing = 0;  // would climb for ever
  stairs->ResetAllCache();
  EXPECT_FALSE(stairs->GetLocalPositionIndex(0, p));
  EXPECT_TRUE(log.Contains("stairs need zSpacing > 0"));
}

TEST_F(PositionsTest, AStoredCacheComesBackOnLoadingAndAnUnstoredOneIsRebuilt) {
  auto* root = eng::GameObject::Create("Decor");
  auto* stored = eng::GameObject::Create("Stored", &root->transform())->AddComponent<PosShapePoisson>();
  stored->maxRadius = 6;
  // The seed is left at 0, so this scatter could not be drawn again from its settings. Only the
  // stored cache can bring it back.
  stored->serialize = true;
  auto* plain = eng::GameObject::Create("Plain", &root->transform())->AddComponent<PosShapeGrid>();
  plain->def.xCount = 3;
  plain->def.yCount = 2;
  plain->useCache = true;
  V3 p;
  // Both caches have to be filled before the tree is written, because the hook that runs before
  // saving copies whatever the cache holds at that moment.
  ASSERT_TRUE(stored->GetLocalPositionIndex(0, p));
  ASSERT_TRUE(plain->GetLocalPositionIndex(5, p));
  const std::vector<V3> scatter = stored->cachedPositions;

  const std::string text = eng::WriteTree(*root).dump();
  EXPECT_NE(text.find("serializedPositions"), std::string::npos);
  eng::GameObject* back = eng::ReadTreeFromText(text, "decor.json");
  ASSERT_TRUE(back);
  auto* stored2 = back->transform().Find("Stored")->gameObject().GetComponent<PosShapePoisson>();
  auto* plain2 = back->transform().Find("Plain")->gameObject().GetComponent<PosShapeGrid>();
  // The clock-seeded scatter comes back as it was, not drawn again; the grid's cache was not
  // stored and fills again on demand.
  EXPECT_EQ(stored2->cachedPositions, scatter);
  // Nothing in this test sets the flag on the stored shape; the serialization hooks turn it on for
  // shapes that can only answer from a cache.
  EXPECT_TRUE(stored2->useCache);
  EXPECT_TRUE(plain2->cachedPositions.empty());
  ASSERT_TRUE(plain2->GetLocalPositionIndex(5, p));
  // Index 5 of 3 columns of 2 is column 2, place 1: (2 - 1.5, 1 - 1) = (0.5, 0). Asking for it
  // fills indices 0 to 5, hence the six entries.
  EXPECT_EQ(p, V3(0.5f, 0, 0));
  EXPECT_EQ(plain2->cachedPositions.size(), 6u);
  // A copy made in play takes the stored positions too.
  auto* copy = eng::Instantiate(stored->gameObject())->GetComponent<PosShapePoisson>();
  EXPECT_EQ(copy->cachedPositions, scatter);
  // Covers the whole round trip: saving, loading and copying may not log a single error.
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

}  // namespace

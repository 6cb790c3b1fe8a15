/*
 * Checks Trajectory against hand-computed geometry. The fixture puts each chain under a root that
 * carries a definition provider, so the constraint operations find the transition angle there.
 * Joints are given in local space, while curves and constant-speed positions are expected in world
 * space. The arc-length tests depend on when the table is built: at the first tick, on first use,
 * or on an explicit rebuild. The authoring tests edit the joints directly and need no tick.
 */
#include "track/curves/trajectory.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace {

using eng::Vec3;
using eng::Vector3;

// Compares per axis, so a failure shows which component is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TrajectoryPoint Joint(Vector3 p, Vector3 in, Vector3 out, float addHeight = 0.0f) {
  return TrajectoryPoint{p, in, out, addHeight};
}

// A trajectory under a definition provider, in a live world.
class TrajectoryTest : public ::testing::Test {
 protected:
  // world is declared first among the members, so it already exists when this body creates game
  // objects.
  TrajectoryTest() {
    def->groundDef.transitionAngleConstraint = 10.0f;
    root = eng::GameObject::Create("Section");
    root->AddComponent<CoreDefProvider>()->coreDef = def.get();
  }
  // The joints are assigned after AddComponent, which is early enough because Start samples them
  // only at the first world.Tick. The object is a child of root, below the provider.
  Trajectory& Make(std::vector<TrajectoryPoint> points, const char* name = "Ground") {
    auto* go = eng::GameObject::Create(name, &root->transform());
    auto* t = go->AddComponent<Trajectory>();
    t->points = std::move(points);
    return *t;
  }

  eng::World world;
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
  eng::GameObject* root = nullptr;
};

TEST_F(TrajectoryTest, CurvesJoinConsecutiveJointsInWorldSpace) {
  Trajectory& t = Make({Joint({0, 0, 0}, {0, 1, -2}, {0, -1, 4}), Joint({0, -5, 10}, {0, -4, 7}, {0, -6, 13}),
                        Joint({0, -8, 20}, {0, -7, 17}, {0, -9, 23})});
  t.transform().set_position({1, 2, 3});
  t.transform().set_rotation(eng::Quat::Euler(0, 90, 0));
  t.transform().set_localScale({2, 2, 2});
  EXPECT_EQ(t.GetCurvesCount(), 2);

  // Curve 1 takes the outgoing handle of joint 1 and the incoming handle of joint 2; the other two
  // handles belong to the neighbouring curves.
  const Bezier::BezierCurve c1 = t.GetCurveIndex(1);
  ExpectNear(c1.start, t.transform().TransformPoint(t.points[1].point));
  ExpectNear(c1.startTangeant, t.transform().TransformPoint(t.points[1].tangeantOut));
  ExpectNear(c1.endTangeant, t.transform().TransformPoint(t.points[2].tangeantIn));
  ExpectNear(c1.end, t.transform().TransformPoint(t.points[2].point));
  // Yaw 90 turns +Z into +X; scale 2 doubles.
  ExpectNear(c1.end, Vector3(1 + 40, 2 - 16, 3));
  // Joints are handed back as stored, in local space.
  EXPECT_EQ(t.GetMainPointForCurveIndex(2), t.points[2]);

  // Three joints make two curves, so 2 is a valid joint index but already one past the last curve.
  for (int bad : {-1, 2, 7}) {
    try {
      t.GetCurveIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Invalid curve index");
    }
  }
  EXPECT_THROW(t.GetMainPointForCurveIndex(3), std::out_of_range);
}

TEST_F(TrajectoryTest, ConstantSpeedFollowsTheFirstCurveAsSampledAtStart) {
  // Curve 0 has its control points at z = 0, 3, 6, 9, evenly spaced, so z is exactly 9t and half
  // the arc length is 4.5. The third joint is there to show that the rest of the line is ignored.
  Trajectory& t = Make({Joint({0, 0, 0}, {0, 0, -1}, {0, 0, 3}), Joint({0, 0, 9}, {0, 0, 6}, {0, 0, 12}),
                        Joint({0, 0, 30}, {0, 0, 20}, {0, 0, 40})});
  t.transform().set_position({0, 5, 0});
  world.Tick(1 / 60.f);  // Start samples curve 0
  ExpectNear(t.GetConstantSpeedPositionAtTime(0.5f), Vector3(0, 5, 4.5f));
  ExpectNear(t.GetConstantSpeedPositionAtTime(1.0f), Vector3(0, 5, 9));  // end of curve 0, not of the line

  // The table keeps the world placement it was built with until regenerated.
  t.transform().set_position({0, 0, 0});
  // The samples are world positions, so moving the object does not move them: y stays 5 until the
  // rebuild below.
  ExpectNear(t.GetConstantSpeedPositionAtTime(0.5f), Vector3(0, 5, 4.5f));
  t.RegenerateControlPoints();
  ExpectNear(t.GetConstantSpeedPositionAtTime(0.5f), Vector3(0, 0, 4.5f));
}

TEST_F(TrajectoryTest, ConstantSpeedBuildsItsTableOnFirstUse) {
  // No tick runs in this test, so Start has not filled the table and the query has to build it.
  auto* go = eng::GameObject::CreateIn(world.assetScene(), "Unstarted");
  auto* t = go->AddComponent<Trajectory>();
  t->points = {Joint({0, 0, 0}, {0, 0, 0}, {0, 0, 3}), Joint({0, 0, 9}, {0, 0, 6}, {0, 0, 9})};
  ExpectNear(t->GetConstantSpeedPositionAtTime(0.5f), Vector3(0, 0, 4.5f));
}

TEST_F(TrajectoryTest, FewerThanTwoJointsFailsAtStart) {
  // The capture has to exist before the tick. One joint makes zero curves, so sampling curve 0
  // throws, and the tick logs the exception instead of letting it reach the test.
  eng::LogCapture log;
  Make({Joint({0, 0, 0}, {0, 0, 0}, {0, 0, 1})});
  world.Tick(1 / 60.f);
  EXPECT_EQ(log.Count(eng::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("Invalid curve index"));
}

TEST_F(TrajectoryTest, ApplyConstraintsSetsTransitionSlopesAndTangentContinuity) {
  const float a = 10.0f * eng::Mathf::Deg2Rad;
  // Unit direction of the transition slope. A positive angle points down: 10 degrees gives about
  // (0, -0.174, 0.985).
  const Vector3 d(0, -std::sin(a), std::cos(a));
  // Joint 1's handles are deliberately not collinear; joint 0's are off its plane.
  Trajectory& t = Make({Joint({1, 0, 0}, {3, 0, -2}, {1, 2, 2}), Joint({0, -5, 10}, {0, -3, 8}, {0, -5, 14}),
                        Joint({0, -8, 20}, {0, -6, 17}, {0, -9, 24})});
  // Lengths are taken before the call, which moves the handles but has to keep these distances.
  const float lenOut1 = Vec3::Distance(t.points[1].point, t.points[1].tangeantOut);
  const float lenIn2 = Vec3::Distance(t.points[2].point, t.points[2].tangeantIn);
  const float lenOut2 = Vec3::Distance(t.points[2].point, t.points[2].tangeantOut);
  const Vector3 in1 = t.points[1].tangeantIn;

  t.ApplyConstraints();
  // Ends: handles on the transition direction through the joint, in its Y-Z plane.
  ExpectNear(t.points[0].tangeantIn, Vector3(1, 0, 0) - d * 2.0f);
  // The outgoing offset (0, 2, 2) already lies in the Y-Z plane and keeps its length sqrt(8). The
  // incoming offset (2, 0, -2) loses its X part, which is why the line above expects a length of 2
  // and not sqrt(8).
  ExpectNear(t.points[0].tangeantOut, Vector3(1, 0, 0) + d * std::sqrt(8.0f));
  ExpectNear(t.points[2].tangeantIn, t.points[2].point - d * lenIn2);
  ExpectNear(t.points[2].tangeantOut, t.points[2].point + d * lenOut2);
  // Inner joint: incoming handle kept, outgoing one turned to continue it, length kept.
  EXPECT_EQ(t.points[1].tangeantIn, in1);
  // The incoming handle (0, -3, 8) and the joint (0, -5, 10) give the direction (0, -0.707,
  // 0.707). With a length of 4 the outgoing handle lands near (0, -7.83, 12.83).
  const Vector3 dir = Vec3::Normalized(t.points[1].point - in1);
  ExpectNear(t.points[1].tangeantOut, t.points[1].point + dir * lenOut1);
}

TEST_F(TrajectoryTest, ApplyConstraintsOnTwoJointsKeepsHandleLengths) {
  def->groundDef.transitionAngleConstraint = -20.0f;  // climbing
  const float a = -20.0f * eng::Mathf::Deg2Rad;
  // With a negative angle the Y part turns positive, about (0, 0.342, 0.940), so the line rises
  // along Z.
  const Vector3 d(0, -std::sin(a), std::cos(a));
  Trajectory& t = Make({Joint({0, 0, 0}, {0, 1, -3}, {0, -1, 4}), Joint({0, -5, 10}, {0, -3, 8}, {0, -5, 12})});
  const auto before = t.points;
  t.ApplyConstraints();
  // Both joints are ends here, so both get the transition slope and no joint is left for the
  // continuity rule.
  for (size_t k = 0; k < 2; ++k) {
    const TrajectoryPoint& p = t.points[k];
    EXPECT_EQ(p.point, before[k].point);
    ExpectNear(p.tangeantIn, p.point - d * Vec3::Distance(before[k].point, before[k].tangeantIn));
    ExpectNear(p.tangeantOut, p.point + d * Vec3::Distance(before[k].point, before[k].tangeantOut));
  }
}

TEST_F(TrajectoryTest, ConstraintsWithoutJointsOrSelectionReportAndChangeNothing) {
  Trajectory& empty = Make({});
  eng::LogCapture log;
  empty.ApplyConstraints();
  empty.AddPoint();
  EXPECT_TRUE(empty.points.empty());
  EXPECT_EQ(log.Count(eng::LogType::Error), 2);

  Trajectory& t = Make({Joint({0, 0, 0}, {0, 0, -1}, {0, 0, 1}), Joint({0, 0, 9}, {0, 0, 8}, {0, 0, 10})});
  const auto before = t.points;
  // The two indices just outside the valid range 0..1.
  for (int bad : {-1, 2}) {
    t.editingPointIdx = bad;
    t.AddPointSelected();
    t.MatchTangeantSelected();
  }
  EXPECT_EQ(t.points, before);
  EXPECT_TRUE(log.Contains("selected joint 2 of Ground is not one of its 2 joints"));
}

TEST_F(TrajectoryTest, MatchTangeantSelectedConstrainsOnlyTheSelection) {
  Trajectory& t = Make({Joint({0, 0, 0}, {0, 0, -1}, {0, 0, 1}), Joint({0, 0, 9}, {0, 0, 8}, {0, 0, 10}),
                        Joint({0, 0, 19}, {0, 0, 18}, {0, 0, 20})});
  const auto before = t.points;
  t.editingPointIdx = 1;
  t.MatchTangeantSelected();
  EXPECT_EQ(t.points[0], before[0]);
  EXPECT_EQ(t.points[2], before[2]);
  // The selected joint takes the transition slope even though it is an inner joint. Its handle
  // length of 1 puts the outgoing handle near (0, -0.174, 9.985).
  const float a = 10.0f * eng::Mathf::Deg2Rad;
  ExpectNear(t.points[1].tangeantOut, Vector3(0, -std::sin(a), 9 + std::cos(a)));
}

TEST_F(TrajectoryTest, InsertAndRemoveJoints) {
  Trajectory& t = Make({Joint({0, 0, 0}, {0, 1, -1}, {0, -1, 1}, 2.0f), Joint({0, -5, 9}, {0, -4, 8}, {0, -6, 10})});
  t.editingPointIdx = 0;
  t.AddPointSelected();
  ASSERT_EQ(t.points.size(), 3u);
  EXPECT_EQ(t.editingPointIdx, 1);
  // The joint and both handles move by 5 along X, because handles are absolute positions;
  // addHeight is copied.
  EXPECT_EQ(t.points[1], Joint({5, 0, 0}, {5, 1, -1}, {5, -1, 1}, 2.0f));
  EXPECT_EQ(t.points[2].point, Vector3(0, -5, 9));

  t.AddPoint();  // selects the last, copies it to the end
  ASSERT_EQ(t.points.size(), 4u);
  EXPECT_EQ(t.editingPointIdx, 3);
  EXPECT_EQ(t.points[3].point, Vector3(5, -5, 9));

  t.RemoveSelectedPoint();
  EXPECT_EQ(t.points.size(), 3u);
  EXPECT_EQ(t.editingPointIdx, 2);
  // Removing joint 0 selects index -1, which means no selection, so a later operation needs a new
  // index first.
  t.editingPointIdx = 0;
  t.RemoveSelectedPoint();
  EXPECT_EQ(t.points.size(), 2u);
  EXPECT_EQ(t.editingPointIdx, -1);
  EXPECT_EQ(t.points[0].point, Vector3(5, 0, 0));

  // Two joints is the minimum: nothing happens, even with a valid selection.
  t.editingPointIdx = 1;
  const auto two = t.points;
  t.RemoveSelectedPoint();
  EXPECT_EQ(t.points, two);
  EXPECT_EQ(t.editingPointIdx, 1);
}

TEST_F(TrajectoryTest, AppendTranslatesTheOtherChainAfterTheLastJoint) {
  // The last joint here and the first joint of b become one, so their addHeight values differ (1.5
  // and 9) to show which one survives.
  Trajectory& a = Make({Joint({0, 0, 0}, {0, 0, -1}, {0, 0, 1}), Joint({0, -2, 10}, {0, -1, 8}, {0, -3, 12}, 1.5f)});
  Trajectory& b =
      Make({Joint({0, 0, 0}, {0, 1, -2}, {0, -1, 3}, 9.0f), Joint({0, -4, 10}, {0, -3, 8}, {0, -5, 11}, 0.5f),
            Joint({0, -6, 20}, {0, -5, 18}, {0, -7, 21}, 0.25f)},
           "Other");
  const auto other = b.points;
  a.Append(b);
  ASSERT_EQ(a.points.size(), 2u + 3u - 1u);
  // Offset added to each of b's positions. For example b's outgoing handle (0, -1, 3) becomes (0,
  // -3, 13), and its joint (0, -4, 10) becomes (0, -6, 20).
  const Vector3 e(0, -2, 10);
  // The joint where they meet keeps its incoming side and takes the other's outgoing handle.
  EXPECT_EQ(a.points[1], Joint(e, {0, -1, 8}, e + other[0].tangeantOut, 1.5f));
  for (size_t k = 1; k < other.size(); ++k)
    EXPECT_EQ(a.points[k + 1],
              Joint(other[k].point + e, other[k].tangeantIn + e, other[k].tangeantOut + e, other[k].addHeight));
  EXPECT_EQ(b.points, other);

  // Appending a chain to itself reads the chain as it was.
  Trajectory& c = Make({Joint({0, 0, 0}, {0, 0, 0}, {0, 0, 1}), Joint({0, 0, 5}, {0, 0, 4}, {0, 0, 6})}, "Self");
  c.Append(c);
  // 2 + 2 - 1 joints; the copied end lands at z = 5 + 5.
  ASSERT_EQ(c.points.size(), 3u);
  EXPECT_EQ(c.points[2].point, Vector3(0, 0, 10));
}

}  // namespace

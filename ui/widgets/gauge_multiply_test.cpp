/*
 * Tests the swinging gauge and the value it multiplies, first the bare phase function, then a
 * whole gauge with cursor and curve, stepped by hand so that the results depend on no real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "ui/widgets/ui_gauge_multiply.h"
#include "ui/widgets/ui_value_for_gauge_multiply.h"

namespace {

using namespace Ovix::MoxaToolkit::UI;

TEST(GaugeMultiply, ThePhaseGoesThereAndBackOverTwiceTheDuration) {
  // Pairs of time and expected phase for a duration of 1: at 1.5 the swing is halfway back, at 3
  // it is at the far end again, and a negative time mirrors a positive one.
  const std::pair<float, float> cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {3, 1}, {-0.5f, 0.5f}};
  for (auto [t, u] : cases) EXPECT_NEAR(UIGaugeMultiply::Phase(t, 1), u, 1e-6f) << t;
  EXPECT_NEAR(UIGaugeMultiply::Phase(1, 2), 0.5f, 1e-6f);
  EXPECT_EQ(UIGaugeMultiply::Phase(1, 0), 0) << "no length, no swing";
}

// The cursor follows the phase along moveDelta and the multiplier is the curve at the phase;
// the value shown is the amount times the multiplier's whole part, frozen by a stop.
TEST(GaugeMultiply, TheCursorAndTheWholeMultiplierFollowThePhaseUntilStopped) {
  eng::World world;
  auto* go = eng::GameObject::Create("Gauge");
  auto* cursor = eng::GameObject::Create("Cursor", &go->transform());
  cursor->transform().set_localPosition({-100, 0, 0});
  auto* gauge = go->AddComponent<UIGaugeMultiply>();
  gauge->cursor = &cursor->transform();
  gauge->moveDelta = {200, 0, 0};
  gauge->moveDuration = 1;
  // The curve gives 1 + 4 * phase, so phase 0.7 means 3.8, cut to 3, and 25 * 3 = 75; the cursor
  // is at -100 + 200 * 0.7 = 40.
  gauge->valueMultiplyWithTime = eng::AnimationCurve::Linear(0, 1, 1, 5);
  auto* value = go->AddComponent<UIValueForGaugeMultiply>();
  value->gaugeMultiply = gauge;
  value->Setup(25);
  EXPECT_EQ(value->WholeMultiplier(), 1);
  gauge->StartGauge();
  gauge->Step(0.7f, 0.7f);
  EXPECT_NEAR(cursor->transform().localPosition().x, 40, 1e-3f);
  EXPECT_NEAR(gauge->MultiplierValue(), 3.8f, 1e-4f);
  EXPECT_EQ(value->WholeMultiplier(), 3) << "the fraction is dropped";
  EXPECT_EQ(value->GetCurrentValue(), 75);
  gauge->Step(1.5f, 0.8f);
  EXPECT_NEAR(cursor->transform().localPosition().x, 0, 1e-3f) << "on its way back";
  value->ButtonTapped();
  EXPECT_FALSE(gauge->Started());
  gauge->Setup();
  EXPECT_NEAR(cursor->transform().localPosition().x, -100, 1e-3f) << "a new swing starts from the rest, not the stop";
  // Twice this amount is still one short of INT64_MAX, so the expected result needs a whole
  // multiplier of at least 3 and a clamp.
  value->initialValue = INT64_MAX / 2;
  gauge->Step(3.0f, 0.1f);
  EXPECT_EQ(value->GetCurrentValue(), INT64_MAX) << "saturates";
}

}  // namespace

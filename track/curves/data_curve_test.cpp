#include "track/curves/data_curve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "engine/serial/json_io.h"

namespace {

TEST(DataCurve, StepsGrowPastTheList) {
  DataCurve c{{10, 20}, 2.0f};
  struct Case {
    float x, level;
  };
  for (Case k : {Case{0, 0}, Case{5, 0.5f}, Case{10, 1}, Case{20, 1.5f}, Case{40, 2.25f}, Case{70, 3}, Case{150, 4},
                 Case{-5, -0.5f}})
    EXPECT_FLOAT_EQ(c.Evaluate(k.x), k.level) << k.x;

  EXPECT_EQ(c.GetStepCumul(-1), 0.0f);
  EXPECT_EQ(c.GetStepCumul(0), 10.0f);
  EXPECT_EQ(c.GetStepCumul(1), 30.0f);
  EXPECT_EQ(c.GetStepCumul(2), 70.0f);
  EXPECT_EQ(c.GetStepCumul(3), 150.0f);

  EXPECT_EQ(c.GetStepNoCumul(-1), 0.0f);
  EXPECT_EQ(c.GetStepNoCumul(0), 10.0f);
  EXPECT_EQ(c.GetStepNoCumul(1), 20.0f);
  EXPECT_EQ(c.GetStepNoCumul(2), 40.0f);
  EXPECT_EQ(c.GetStepNoCumul(3), 80.0f);
}

TEST(DataCurve, DegenerateLists) {
  const DataCurve empty;
  EXPECT_EQ(empty.infiniteStepsMultiplier, 1.0f);
  EXPECT_EQ(empty.Evaluate(0), 0.0f);
  EXPECT_EQ(empty.Evaluate(100), 0.0f);
  EXPECT_EQ(empty.GetStepCumul(3), 0.0f);
  EXPECT_EQ(empty.GetStepNoCumul(3), 0.0f);

  // A last width of 0 stops one step past the list.
  const DataCurve zeroTail{{10, 0}, 2.0f};
  EXPECT_EQ(zeroTail.Evaluate(15), 2.0f);
  EXPECT_EQ(zeroTail.Evaluate(1000), 2.0f);
  // A zero width inside the list is skipped over.
  const DataCurve zeroInside{{0, 10}, 1.0f};
  EXPECT_FLOAT_EQ(zeroInside.Evaluate(5), 1.5f);
  // A negative multiplier gives a negative width, which ends the curve one step later.
  const DataCurve negative{{10}, -1.0f};
  EXPECT_EQ(negative.Evaluate(25), 2.0f);
}

TEST(DataCurve, FarBeyondTheListStillAnswers) {
  // Constant steps: stepping one by one would never end once 1 is below the rounding of x.
  const DataCurve flat{{1}, 1.0f};
  EXPECT_FLOAT_EQ(flat.Evaluate(2.5f), 2.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1e9f), 1e9f);
  const DataCurve hundreds{{100}, 1.0f};
  EXPECT_NEAR(hundreds.Evaluate(123456.0f), 1234.56f, 1e-2f);

  // Growing steps: level n is reached at 100 (1.01^n - 1) / 0.01.
  const DataCurve growing{{100}, 1.01f};
  for (int level : {10, 2000, 5000}) {
    const float reached = static_cast<float>(100.0 * (std::pow(1.01, level) - 1.0) / 0.01);
    EXPECT_NEAR(growing.Evaluate(reached * 1.0000001f), static_cast<float>(level), 1e-2f) << level;
  }
  // Shrinking steps end when their width reaches zero.
  const DataCurve shrinking{{100}, 0.5f};
  const float end = shrinking.Evaluate(1e6f);
  EXPECT_GT(end, 100.0f);
  EXPECT_EQ(end, std::floor(end));
}

TEST(DataCurve, ReadsAndWritesItsFields) {
  DataCurve c{{10, 20}, 1.5f};
  const eng::Json j = eng::ToJson(c);
  EXPECT_EQ(j.dump(), R"({"steps":[10,20],"infiniteStepsMultiplier":1.5})");
  DataCurve back;
  eng::CollectingReader r("test");
  eng::JsonIO<DataCurve>::Read(back, j, r);
  EXPECT_TRUE(r.errors().empty());
  EXPECT_EQ(back.steps, c.steps);
  EXPECT_EQ(back.infiniteStepsMultiplier, 1.5f);
}

}  // namespace

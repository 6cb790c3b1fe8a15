// Hit points on the interface's counter and gauge.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"
#include "toolkit/damageable/damageable.h"
#include "ui/damageable/ui_damageable_counter.h"
#include "ui/damageable/ui_damageable_gauge.h"
#include "ui/widgets/text_wrapper.h"

namespace {

using namespace Ovix::Damageable;
using namespace Ovix::MoxaToolkit::UI;

TEST(UIDamageable, CounterShowsCurrentOverMaxAndGaugeTheShareLeft) {
  eng::testing::UIWorld ui;
  auto* rt = ui.Box("Hp", {100, 100}, {300, 80});
  eng::GameObject& go = rt->gameObject();
  // The object stays inactive while its components are added and wired, so they are activated with
  // their references and starting values already in place.
  go.SetActive(false);
  auto* label = go.AddComponent<eng::Text>();
  auto* counter = go.AddComponent<UIIncrementableCounter>();
  counter->text.Reset(go.AddComponent<TextWrapper>());
  // No count-up time here and a high gauge speed below let both widgets settle within the few
  // frames each step runs.
  counter->incDuration = 0.0f;
  auto* gauge = go.AddComponent<UIIncrementableGauge>();
  gauge->decSpeed = 100.0f;
  auto* d = go.AddComponent<Damageable>();
  d->initHp = 4;
  auto* c = go.AddComponent<UIDamageableCounter>();
  c->counter = counter;
  c->showMax = true;
  go.AddComponent<UIDamageableGauge>()->gauge = gauge;
  go.SetActive(true);
  ui.world.Run(2, 0.05f);
  EXPECT_EQ(label->text, "4/4");
  EXPECT_FLOAT_EQ(gauge->CurrentValue(), 1.0f);

  d->SetInitHp(100);  // the counter takes the new maximum
  // 100 - 70 leaves 30 hit points, a share of 0.3.
  d->TakeDamages(70, {});
  ui.world.Run(5, 0.05f);
  EXPECT_EQ(label->text, "30/100");
  EXPECT_NEAR(gauge->CurrentValue(), 0.3f, 1e-4);
  // 30 + 500 would pass the maximum, so the heal is expected to stop at 100.
  d->Heal(500);
  ui.world.Run(5, 0.05f);
  EXPECT_EQ(label->text, "100/100");

  c->showMax = false;
  // Run again so the text is rebuilt without the maximum.
  c->Init();
  ui.world.Run(1, 0.05f);
  EXPECT_EQ(label->text, "100");
}

}  // namespace

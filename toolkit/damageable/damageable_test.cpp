// Hit points, their events and the listeners, in a live world.
#include "toolkit/damageable/damageable.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "toolkit/damageable/damageable_destroy.h"
#include "toolkit/damageable/damageable_listener.h"
#include "toolkit/damageable/damageable_regen_delay.h"

namespace {

using namespace Ovix::Damageable;

// Writes every event it hears, in order.
class Recorder : public DamageableListener {
 public:
  std::vector<std::string> log;
  void OnHit(const DamageableHitData& d) override {
    log.push_back("hit " + std::to_string(d.initialDamage) + "/" + std::to_string(d.effectiveDamage));
  }
  void OnDie(const DamageableDieData&) override { log.push_back("die"); }
  void OnHeal(const DamageableHealData& d) override {
    log.push_back("heal " + std::to_string(d.initialHeal) + "/" + std::to_string(d.effectiveHeal));
  }
};

class DamageableTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A damageable with initHp hit points and a recorder beside it, both awake.
  Damageable* Make(int32_t hp) {
    auto* go = eng::GameObject::Create("Target");
    go->SetActive(false);
    auto* d = go->AddComponent<Damageable>();
    d->initHp = hp;
    rec = go->AddComponent<Recorder>();
    go->SetActive(true);
    return d;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) world.Tick(1.0f / 60.0f);
  }

  eng::World world;
  eng::LogCapture log;
  Recorder* rec = nullptr;
};

TEST_F(DamageableTest, HitsHealsAndDeathRaiseWhatTheyChanged) {
  struct Case {
    int32_t hp, start;  // initHp, and damage dealt first to reach the starting point
    bool heal;
    int32_t amount, returned, after;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {5, 2, false, 5, 3, 0, {"hit 5/3", "die"}},            // more than is left
      {5, 5, false, 3, 0, 0, {}},                            // already dead
      {100, 5, true, 10, 5, 100, {"heal 10/5"}},             // heal over the top
      {10, 10, true, 4, 4, 4, {"heal 4/4"}},                 // heal at 0 hit points
      {10, 0, false, -7, 0, 10, {"hit 0/0"}},                // negative damage counts as 0
      {10, 3, true, -7, 0, 7, {"heal 0/0"}},                 // negative heal counts as 0
      {10, 3, true, INT_MAX, 3, 10, {"heal 2147483647/3"}},  // huge heal does not wrap
      {10, 0, false, INT_MAX, 10, 0, {"hit 2147483647/10", "die"}},
  };
  for (const Case& c : cases) {
    Damageable* d = Make(c.hp);
    if (c.start) d->TakeDamages(c.start, {});
    rec->log.clear();
    const int32_t r = c.heal ? d->Heal(c.amount) : d->TakeDamages(c.amount, {});
    EXPECT_EQ(r, c.returned) << c.hp << " " << c.amount;
    EXPECT_EQ(d->CurrentHp(), c.after) << c.hp << " " << c.amount;
    EXPECT_EQ(rec->log, c.events) << c.hp << " " << c.amount;
  }
  EXPECT_TRUE(log.Contains("negative damage -7 counts as 0"));
}

TEST_F(DamageableTest, KillDieRespawnAndInitHp) {
  Damageable* d = Make(3);
  d->Kill();
  EXPECT_FALSE(d->Alive());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"die"}));
  d->Respawn();
  EXPECT_EQ(d->CurrentHp(), 3);
  d->Die({});  // an event only
  EXPECT_EQ(d->CurrentHp(), 3);
  int changed = 0;
  d->onChangeInitHp.Add(d, [&] { ++changed; });
  d->SetInitHp(100);
  EXPECT_EQ(d->CurrentHp(), 100);
  EXPECT_FLOAT_EQ(d->HpRatio(), 1.0f);
  d->SetInitHp(-4);  // a target born dead would never die: raised to 1
  EXPECT_EQ(d->InitHp(), 1);
  EXPECT_EQ(changed, 2);
}

TEST_F(DamageableTest, AListenerWithoutDamageableHearsNothing) {
  auto* go = eng::GameObject::Create("Lonely");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_FALSE(r->damageable);
  Damageable* other = Make(2);
  other->TakeDamages(1, {});
  EXPECT_TRUE(r->log.empty());
}

TEST_F(DamageableTest, RegenerationWaitsThenHealsInTicksAndRestartsOnAHit) {
  Damageable* d = Make(100);
  auto* regen = d->gameObject().AddComponent<DamageableRegenDelay>();
  world.Tick(1.0f / 60.0f);  // Start subscribes
  d->TakeDamages(50, {});
  Run(0.9f);
  EXPECT_EQ(d->CurrentHp(), 50);  // still waiting
  d->TakeDamages(10, {});         // a new hit restarts the wait
  rec->log.clear();
  Run(0.95f);
  EXPECT_EQ(d->CurrentHp(), 40);
  Run(3.0f);
  EXPECT_EQ(d->CurrentHp(), 100);
  // 60 missing over 2 x 0.6 = 1.2 s in ticks of 0.15 s: 7.5 a tick, 7 then 8.
  std::vector<std::string> heals(rec->log.begin(), rec->log.begin() + 4);
  EXPECT_EQ(heals, (std::vector<std::string>{"heal 7/7", "heal 8/8", "heal 7/7", "heal 8/8"}));
  EXPECT_EQ(rec->log.size(), 8u);  // 7, 8, 7, 8, 7, 8, 7, 8 = 60 and no more
  EXPECT_EQ(regen->healDuration, 2.0f);
}

TEST_F(DamageableTest, TickArithmeticOfTheDefaults) {
  // 50 missing of 100: duration 1, 7.5 a tick, alternately 7 and 8.
  const double p = DamageableRegenDelay::PerTick(50, 1.0f, 0.15f);
  EXPECT_NEAR(p, 7.5, 1e-5);
  EXPECT_EQ(DamageableRegenDelay::TickHeal(0, p), 7);
  EXPECT_EQ(DamageableRegenDelay::TickHeal(7.5, p), 8);
  EXPECT_EQ(DamageableRegenDelay::TickHeal(15, p), 7);
  // No duration or no tick heals at once instead of spinning.
  EXPECT_EQ(DamageableRegenDelay::PerTick(5, 0.0f, 0.15f), 5);
  EXPECT_EQ(DamageableRegenDelay::PerTick(5, 1.0f, 0.0f), 5);
}

TEST_F(DamageableTest, DeathReleasesTheObjectOrArmsItsDelayedDestroy) {
  Damageable* d = Make(1);
  d->gameObject().AddComponent<DamageableDestroy>();
  auto* go = eng::GameObject::Create("Delayed");
  go->SetActive(false);
  Damageable* e = go->AddComponent<Damageable>();
  auto* delayed = go->AddComponent<Ovix::MoxaToolkit::DelayedDestroy>();
  delayed->delay = 0.5f;
  go->AddComponent<DamageableDestroy>()->delayedDestroy = delayed;
  go->SetActive(true);
  EXPECT_FALSE(delayed->enabled());
  eng::ObjectRef<eng::GameObject> first(&d->gameObject()), second(&e->gameObject());
  d->TakeDamages(1, {});
  e->TakeDamages(1, {});
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(first);  // released at once (no pool: destroyed)
  EXPECT_TRUE(second);
  EXPECT_TRUE(delayed->enabled());
  Run(0.6f);
  EXPECT_FALSE(second);
}

}  // namespace

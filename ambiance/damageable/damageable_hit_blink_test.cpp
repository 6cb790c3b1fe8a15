// Hits blink every part of a damageable that can blink; the killing hit puts the look back.
#include "ambiance/damageable/damageable_hit_blink.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/damageable/damageable.h"

namespace {

using namespace Ovix::Damageable;

TEST(DamageableHitBlink, EveryPartBlinksOnAHitAndTheKillingHitRestoresTheMaterials) {
  eng::World world;
  auto lit = std::make_unique<eng::Material>("Lit");
  auto unlit = std::make_unique<eng::Material>("Unlit");  // no emission: cannot blink
  auto* root = eng::GameObject::Create("Banner");
  root->SetActive(false);
  auto* d = root->AddComponent<Damageable>();
  d->initHp = 3;
  root->AddComponent<DamageableHitBlinkChildren>()->data.blinkDuration = 0.2f;
  eng::Renderer* parts[3];
  for (int i = 0; i < 3; ++i) {
    auto* part = eng::GameObject::Create("Part", &root->transform());
    parts[i] = part->AddComponent<eng::MeshRenderer>();
    parts[i]->set_sharedMaterial(i < 2 ? lit.get() : unlit.get());
  }
  root->SetActive(true);
  world.Tick(1.0f / 60.0f);  // the blinks are set up when it first runs
  EXPECT_TRUE(parts[0]->GetComponent<DamageableHitBlink>());
  EXPECT_FALSE(parts[2]->GetComponent<DamageableHitBlink>());

  d->TakeDamages(1, {});
  EXPECT_NE(parts[0]->sharedMaterial(), lit.get());  // a blinking copy
  EXPECT_NE(parts[1]->sharedMaterial(), lit.get());
  EXPECT_EQ(parts[2]->sharedMaterial(), unlit.get());
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_EQ(parts[0]->sharedMaterial(), lit.get());  // the blink is over

  d->TakeDamages(1, {});
  d->TakeDamages(5, {});  // the killing hit, in the middle of a blink
  EXPECT_EQ(parts[0]->sharedMaterial(), lit.get());
  EXPECT_FALSE(parts[0]->GetComponent<DamageableHitBlink>()->enabled());
}

}  // namespace

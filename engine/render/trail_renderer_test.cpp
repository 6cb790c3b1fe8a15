#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {
namespace {

TEST(TrailRendererTest, DropsPointsOlderThanItsTime) {
  World world;
  GameObject* go = GameObject::Create("Rider");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // 1 unit per frame at 60 frames per second: one point per frame.
  for (int i = 0; i < 60; ++i) {
    go->transform().set_position({0, 0, static_cast<float>(i)});
    world.Tick(1.0f / 60.0f);
  }
  // Points laid in the last 0.5 s remain: 30 frames' worth, plus the one exactly at the edge.
  EXPECT_GE(trail->positionCount(), 30);
  EXPECT_LE(trail->positionCount(), 31);
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(0, 0, 59));
  for (const auto& p : trail->points()) EXPECT_LE(world.time().time - p.time, 0.5 + 1e-6);

  trail->emitting = false;
  world.Run(31);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(TrailRendererTest, LaysAPointOnlyAfterMinVertexDistanceAndClears) {
  World world;
  GameObject* go = GameObject::Create("Rider");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->minVertexDistance = 1.0f;
  for (int i = 0; i < 20; ++i) {
    go->transform().set_position({0, 0, static_cast<float>(i) * 0.25f});
    world.Tick(1.0f / 60.0f);
  }
  // 0 .. 4.75 in steps of 0.25: a point every fourth frame.
  EXPECT_EQ(trail->positionCount(), 5);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // Ages run from 0 (newest) to 1 (oldest), and width and colour follow.
  world.Tick(1.0f / 60.0f);
  trail->startWidth = 2;
  trail->endWidth = 0;
  EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 1.5f);
  EXPECT_EQ(trail->ColorAt(0.0f), trail->startColor);
}

}  // namespace
}  // namespace eng

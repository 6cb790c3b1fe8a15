/*
 * Prepares a stretch of track and fills it with random content. Setup has to come first: it
 * applies the anchors, places shaped content, lists the hook components, returns the ground mesh
 * parts and keeps a pointer to the level's generator. ActiveCollectible and
 * NewSpawnObstacleFromZones later draw from that same generator, so the order in which they are
 * called affects what a seed gives. ResetLevel hides the collectibles until the next activation.
 */
#include "track/sections/section.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/random/random_pool_utils.h"
#include "track/positions/spawn_at_position.h"
#include "track/sections/ground_probe.h"
#include "track/sections/optional_element.h"
#include "track/sections/piste_anchor.h"
#include "track/sections/section_object_hooks.h"
#include "track/sections/zone_obstacle.h"

using Ovix::MoxaToolkit::RandomPoolUtils;
using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

namespace {

// Gives the first component of the object that implements Hook, or null; children are not
// searched.
template <class Hook>
Hook* FindHook(const eng::GameObject& go) {
  for (auto& c : go.components())
    if (auto* h = dynamic_cast<Hook*>(c.get())) return h;
  return nullptr;
}

// Hooks are interfaces found by cast, so every component under root is tested, inactive ones
// included. The old list is dropped first, and a null root leaves it empty.
template <class Hook>
void CollectHooks(eng::Transform* root, std::vector<eng::ObjectRef<eng::Component>>& out) {
  out.clear();
  if (!root) return;
  for (auto* c : root->gameObject().GetComponentsInChildren<eng::Component>(true))
    if (dynamic_cast<Hook*>(c)) out.emplace_back(c);
}

// The cast result is used unchecked, so the list must hold only components that implement this
// same Hook. References that no longer resolve are skipped.
template <class Hook, class Fn>
void ForEachHook(const std::vector<eng::ObjectRef<eng::Component>>& list, Fn fn) {
  for (const auto& ref : list)
    if (eng::Component* c = ref.get()) fn(*dynamic_cast<Hook*>(c));
}

// Reads the generator's state without drawing from it. Each value is xored in and then multiplied,
// so the order of the mix calls is part of the result, and changing it changes the shaped content
// of every seed.
int32_t ShapedContentSeed(const SeededRandom& random, const eng::Vector3& at) {
  const SeededRandom::State& st = random.state();
  uint32_t h = 2166136261u;
  auto mix = [&h](uint32_t v) { h = (h ^ v) * 16777619u; };
  mix(static_cast<uint32_t>(st.seedArray[static_cast<size_t>(st.inext) % st.seedArray.size()]));
  mix(static_cast<uint32_t>(st.inext));
  mix(static_cast<uint32_t>(st.inextp));
  // Rounds to hundredths of a unit: 12.341 and 12.344 both mix in 1234, so small float noise
  // rarely changes the seed.
  for (float c : {at.x, at.y, at.z}) mix(static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 100.0f))));
  return static_cast<int32_t>(h & 0x7fffffff);
}

}  // namespace

std::vector<eng::CombineInstance> Section::Setup(const ::CoreDef& /*def*/, SeededRandom& random) {
  // Anchors first: spawn points, finish line and content may sit on them.
  for (auto* anchor : GetComponentsInChildren<PisteAnchor>(true)) anchor->Apply();
  // Listed before the shaped content is placed, so a spawn point inside a spawned copy is not
  // among them.
  spawnPos_ = GetComponentsInChildren<::SpawnPos>();
  // Only the address is kept, so the generator must outlive the later calls that draw from it.
  seededRandom_ = &random;
  // Shaped content (decor, coin lines, target rings) before the collectibles are listed, so
  // that what it places is shown, hidden and reset with the rest. Its draws come from a
  // generator seeded from the level's state and the section's place, without advancing the
  // level's: a seed still rebuilds the same level, and adding shaped content to a section does
  // not change what the rest of the level draws.
  SeededRandom shaped(ShapedContentSeed(random, transform().position()));
  Ovix::Positions::SpawnOnSetup::Setup(transform(), shaped);
  if (eng::Transform* c = collectible.get()) c->gameObject().SetActive(false);
  CollectHooks<ISectionCollectible>(collectible.get(), collectibles_);
  CollectHooks<ISectionObstacle>(collectible.get(), authoredObstacles_);

  for (auto& g : grounds)
    if (Trajectory* t = g.get())
      for (auto& c : t->gameObject().components())
        if (auto* colour = dynamic_cast<ISectionGroundColor*>(c.get())) colour->ApplyToGround();

  std::vector<eng::CombineInstance> parts;
  for (auto& m : groundsMesh)
    if (TrajectoryMeshGenerator* gen = m.get()) {
      auto entries = gen->Regenerate();
      parts.insert(parts.end(), entries.begin(), entries.end());
    }
  return parts;
}

// Leaves firstGenerate_ alone, so the next activation resets the existing content instead of
// drawing the optional elements again.
void Section::ResetLevel() {
  collectibleIsGenerate_ = false;
  if (eng::Transform* c = collectible.get()) c->gameObject().SetActive(false);
}

// The first call draws which optional elements show; later calls keep that choice and only restore
// the listed collectibles and obstacles.
void Section::ActiveCollectible() {
  collectibleIsGenerate_ = true;
  eng::Transform* container = collectible.get();
  if (container) container->gameObject().SetActive(true);
  if (firstGenerate_) {
    if (container && seededRandom_) OptionalElement::CheckChildrenAppearance(*container, *seededRandom_);
  } else {
    ForEachHook<ISectionCollectible>(collectibles_, [](ISectionCollectible& c) { c.RestCollectible(); });
    ForEachHook<ISectionObstacle>(authoredObstacles_, [](ISectionObstacle& o) { o.ResetPrefab(); });
  }
  firstGenerate_ = false;
  // Outside the branch above because zone obstacles are generated separately and may already exist
  // at the first activation.
  if (obstacleIsGenerate_)
    ForEachHook<ISectionObstacle>(placedObstacles_, [](ISectionObstacle& o) { o.ResetPrefab(); });
}

// Takes one draw. The narrowing to float can round a value just below 1 up to 1, so max itself can
// come out.
float Section::RandomRange(SeededRandom& rnd, float min, float max) {
  const float u = static_cast<float>(rnd.NextDouble());
  return min + (max - min) * std::clamp(u, 0.0f, 1.0f);
}

// Gives points spread evenly through the ball. The acos keeps them from crowding at the poles and
// the cube root from crowding at the centre: c = 0.125 gives r = 0.5, and the inner half of the
// radius does hold an eighth of the volume.
eng::Vector3 Section::RandomInsideUnitSphere(SeededRandom& rnd) {
  const double a = rnd.NextDouble(), b = rnd.NextDouble(), c = rnd.NextDouble();
  const float phi = static_cast<float>(2.0 * a * M_PI);
  const float theta = std::acos(static_cast<float>(2.0 * b - 1.0));
  const float r = std::pow(static_cast<float>(c), 0.33333334f);
  return {std::cos(phi) * std::sin(theta) * r, std::sin(phi) * std::sin(theta) * r, std::cos(theta) * r};
}

void Section::NewSpawnObstacleFromZones() {
  obstacleIsGenerate_ = true;
  eng::Transform* parent = parentObstacles.get();
  if (!parent || !seededRandom_) return;
  SeededRandom& rnd = *seededRandom_;
  for (ZoneObstacle* zone : parent->gameObject().GetComponentsInChildren<ZoneObstacle>()) {
    if (zone->obstaclePool.empty()) continue;
    // The added 1 makes up for the truncation: with limits 1 and 3 the draw runs from 1 towards 4,
    // so 1, 2 and 3 get equal shares.
    const int count = static_cast<int>(
        RandomRange(rnd, static_cast<float>(zone->minObstacles), static_cast<float>(zone->maxObstacles + 1)));
    if (count < 1) continue;
    const eng::Vector3 centre = zone->transform().position();
    int placed = 0;
    // The cap ends the search in a zone with little usable ground: a count of 3 gets at most 15
    // attempts and may end with fewer obstacles.
    for (int attempt = 0; attempt < 5 * count && placed < count; ++attempt) {
      const eng::Vector3 o = RandomInsideUnitSphere(rnd);
      eng::RaycastHit hit;
      // The sphere point's y is dropped, which flattens the ball to a disc with more points near
      // its centre.
      if (!ProbeGround({centre.x + o.x * zone->radius, centre.y, centre.z + o.z * zone->radius}, zone->groundLayer,
                       hit))
        continue;
      const float nl = glm::length(hit.normal);
      // The angle between the normal and straight up: (0.6, 0.8, 0) gives about 37 degrees. The
      // clamp keeps rounding from taking acos out of its domain, and a zero normal counts as flat.
      const float slope = nl > 0.0f ? glm::degrees(std::acos(std::clamp(hit.normal.y / nl, -1.0f, 1.0f))) : 0.0f;
      if (slope > zone->maxAllowedSlope) continue;
      ++placed;
      eng::GameObject* tpl = RandomPoolUtils::DrawElementFromPool(rnd, zone->obstaclePool).get();
      if (!tpl) continue;  // a null template in the pool: the attempt is spent, nothing shows
      eng::GameObject* copy = PoolsManager::InstantiatePrefab(tpl, &zone->transform());
      if (!copy) continue;
      copy->transform().set_position(hit.point);
      copy->transform().set_rotation(RotationUpTo(hit.normal));
      ISectionObstacle* obstacle = FindHook<ISectionObstacle>(*copy);
      const bool rotate = obstacle && obstacle->AllowRotateSelf();
      // Draws only when the obstacle allows turning, so a change to that answer shifts all later
      // draws from the level's generator.
      if (rotate) copy->transform().Rotate(eng::Vector3(0, RandomRange(rnd, 0, 360), 0));
      const float s = obstacle ? RandomRange(rnd, obstacle->MinScaleRandom(), obstacle->MaxScaleRandom()) : 1.0f;
      copy->transform().set_localScale(eng::Vector3(s));
      if (obstacle) {
        obstacle->ResetPrefab();
        // Remembered so that ActiveCollectible can reset it; stored as a component, which
        // ForEachHook casts back to the hook.
        placedObstacles_.emplace_back(dynamic_cast<eng::Component*>(obstacle));
      }
      copy->SetActive(true);
    }
  }
}

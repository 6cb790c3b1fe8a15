// bench-deps: track_piste_mesh track_curves
// Track generation figures: building one section's piste mesh, and the constant-speed lookup.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/animation_curve.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "track/curves/trajectory.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

namespace {

// A section ground as the level builder sets one up: definitions on the section root, the
// trajectory, filter, collider and generator on one object.
struct Section {
  explicit Section(bool withCollider) {
    GroundDef& g = def->groundDef;
    g.pisteWidth = 8;
    g.borderWidth = 3;
    g.borderMaxHeight = 2;
    g.subdivisionsCount = 20;
    g.borderSubdivisions = 3;
    g.pisteSubdivisions = 6;
    g.borderCurveLeft = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    g.borderCurveRight = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    g.goodColor = eng::Color::green;
    g.normColor = eng::Color::blue;
    g.badColor = eng::Color::red;
    auto* root = eng::GameObject::Create("Section");
    root->AddComponent<CoreDefProvider>()->coreDef = def.get();
    auto* ground = eng::GameObject::Create("Ground", &root->transform());
    trajectory = ground->AddComponent<Trajectory>();
    // Six joints: a descent that steepens, eases off and rolls over a bump.
    const float y[6] = {0, -6, -18, -26, -25, -34};
    for (int k = 0; k < 6; ++k) {
      const eng::Vector3 p(0, y[k], 25.0f * k);
      const float slope = k == 0 ? y[1] - y[0] : (k == 5 ? y[5] - y[4] : (y[k + 1] - y[k - 1]) / 2);
      const eng::Vector3 handle(0, slope / 3, 25.0f / 3);
      trajectory->points.push_back({p, p - handle, p + handle, 0.5f * (k % 3)});
    }
    generator = ground->AddComponent<TrajectoryMeshGenerator>();
    generator->trajectory = trajectory;
    generator->meshFilter = ground->AddComponent<eng::MeshFilter>();
    if (withCollider) generator->collider = ground->AddComponent<eng::MeshCollider>();
  }

  eng::World world;
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
  Trajectory* trajectory = nullptr;
  TrajectoryMeshGenerator* generator = nullptr;
};

// As in the game: the mesh, its assignment, and the collision shape built from it.
void BM_RegenerateSection(benchmark::State& state) {
  Section s(true);
  size_t triangles = 0;
  for (auto _ : state) {
    auto entries = s.generator->Regenerate();
    benchmark::DoNotOptimize(entries.data());
    triangles = s.generator->mesh()->triangleCount();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["vertices"] = static_cast<double>(s.generator->mesh()->vertices.size());
}
BENCHMARK(BM_RegenerateSection)->Unit(benchmark::kMicrosecond);

// The mesh generation alone, without a collider to rebuild.
void BM_RegenerateSectionMeshOnly(benchmark::State& state) {
  Section s(false);
  for (auto _ : state) {
    auto entries = s.generator->Regenerate();
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_RegenerateSectionMeshOnly)->Unit(benchmark::kMicrosecond);

// One lookup on the cached 20-sample table of the first curve, at a spread of fractions.
void BM_ConstantSpeedLookup(benchmark::State& state) {
  Section s(false);
  s.trajectory->RegenerateControlPoints();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.0137f;
    if (t >= 1.0f) t -= 1.0f;
    benchmark::DoNotOptimize(s.trajectory->GetConstantSpeedPositionAtTime(t));
  }
}
BENCHMARK(BM_ConstantSpeedLookup);

}  // namespace

BENCHMARK_MAIN();

#include "toolkit/random/moxa_random.h"

#include <optional>
#include <random>

#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

namespace {
// Per-world state (World::Service): made on first use.
struct GlobalRandom {
  std::optional<SeededRandom> generator;
};
}  // namespace

SeededRandom& MoxaRandom::Generator() {
  eng::World& world = eng::World::Get();
  auto& g = world.Service<GlobalRandom>();
  if (!g.generator) {
    uint32_t seed = world.config().seed;
    if (seed == 0) seed = std::random_device{}();
    g.generator.emplace(static_cast<int32_t>(seed));
  }
  return *g.generator;
}

float MoxaRandom::Value() {
  // Next() lies in [0, 2^31-2]: dividing by its largest value reaches 1 exactly.
  return static_cast<float>(Generator().Next() / static_cast<double>(SeededRandom::kMax - 1));
}

int32_t MoxaRandom::Range(int32_t min, int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  return Generator().Next(min, maxExclusive);
}

int32_t MoxaRandom::MinMax(int32_t minInclusive, int32_t maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  if (maxInclusive == INT32_MAX) {
    // max + 1 would overflow: draw over the 64-bit width instead.
    const int64_t width = static_cast<int64_t>(maxInclusive) - minInclusive + 1;
    return static_cast<int32_t>(minInclusive +
                                static_cast<int64_t>(Generator().NextDouble() * static_cast<double>(width)));
  }
  return Range(minInclusive, maxInclusive + 1);
}

}  // namespace Ovix::MoxaToolkit

#pragma once
#include <cstdint>
#include <string>

#include "defs/core_def.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/random/seeded_random.h"
#include "track/level_builder/fwd.h"

// A level built outside a match, in the current world: the definitions' provider, a pool
// service, the level builder and its dynamic container, as the game scene holds them. Serves
// the level preview, the tests and the benchmarks. Registers the component types and the track
// art it needs.
class StandaloneLevel {
 public:
  // coreDefPath: a CoreDef asset in the world's content folder ("track/core").
  explicit StandaloneLevel(const std::string& coreDefPath = "track/core");

  // False, with the reason logged, when the definition could not be loaded.
  bool ok() const { return def_ != nullptr; }
  ::CoreDef* def() const { return def_; }
  LevelBuilderMultipleSections& builder() const { return *builder_; }
  eng::Transform& dynamicCont() const { return *dynamicCont_; }
  Ovix::MoxaToolkit::SeededRandom& random() { return random_; }

  // A new level: the previous one is released, the new one built from `seed`.
  void Build(int64_t levelIdx, int32_t seed);
  // A replay of the level built last.
  void Reset();

 private:
  ::CoreDef* def_ = nullptr;
  LevelBuilderMultipleSections* builder_ = nullptr;
  eng::Transform* dynamicCont_ = nullptr;
  Ovix::MoxaToolkit::SeededRandom random_{0};
  int64_t builtLevel_ = -1;
};

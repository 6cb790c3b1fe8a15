#pragma once
// What the match's tests share: the content folder, upgrade statistics fixed at one level each,
// and a rider template built in code (the parts a match wires, no looks).
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_def.h"
#include "profile/upgrades/upgradable_stat.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/team_handler.h"
#include "rider/movement/player_movement.h"

namespace match_testing {

inline std::string ContentDir() {
  const char* src = std::getenv("DS_SOURCE_DIR");
  return src ? std::string(src) + "/content" : std::string();
}

// Statistics at a single level each ({"income", 2}: every income lookup reads 2), installed as
// the upgrade controller of a game root. Owns its definitions: keep it alive with the scene.
class FixedStats {
 public:
  FixedStats(std::initializer_list<std::pair<const char*, int>> stats) {
    for (const auto& [name, value] : stats) {
      auto stat = std::make_unique<UpgradableStat>();
      stat->typeId = name;
      stat->listStats.push_back({.name = name, .levels = {value}});
      def_->listStatsFixe.push_back(stat.get());
      stats_.push_back(std::move(stat));
    }
  }
  UpgradableController* Install(eng::GameObject& game) const {
    auto* upgrades = game.AddComponent<UpgradableController>();
    upgrades->def = def_.get();
    upgrades->Setup();
    return upgrades;
  }

 private:
  std::vector<std::unique_ptr<UpgradableStat>> stats_;
  std::unique_ptr<UpgradableDef> def_ = std::make_unique<UpgradableDef>();
};

// A rider template in the world's asset scene: movement, character with its team handler, and
// the player reading "income" and "fuel". With a body it also has the player layer, a 0.5
// sphere and a rigidbody (kinematic: carried by the test).
struct RiderTemplateOptions {
  bool body = false;
  bool kinematic = true;
};

inline eng::GameObject* MakeRiderTemplate(eng::World& world, RiderTemplateOptions options = {}) {
  auto* t = eng::GameObject::CreateIn(world.assetScene(), "Rider");
  t->SetActive(false);  // wired before its Awake
  if (options.body) {
    t->set_layer(eng::LayerMask::NameToLayer("player"));
    t->AddComponent<eng::SphereCollider>()->set_radius(0.5f);
    t->AddComponent<eng::Rigidbody>()->set_isKinematic(options.kinematic);
  }
  auto* movement = t->AddComponent<PlayerMovement>();
  auto* character = t->AddComponent<Character>();
  character->teamHandler = t->AddComponent<TeamHandler>();
  auto* player = t->AddComponent<Player>();
  player->playerMovement = movement;
  player->character = character;
  player->incomeValue = {SavedDataTUType(SavedDataTUCategory::UPGRADE, "income"), "income"};
  movement->fuelValue = {SavedDataTUType(SavedDataTUCategory::UPGRADE, "fuel"), "fuel"};
  t->SetActive(true);
  return t;
}

}  // namespace match_testing

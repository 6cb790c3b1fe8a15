/*
 * Searches the roots by exact name in list order, so the first of several duplicates wins.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace eng {

Scene::Scene(World* world, bool live, std::string name) : world_(world), live_(live), name_(std::move(name)) {}
// Destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

}  // namespace eng

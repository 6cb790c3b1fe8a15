#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

// Owner of root objects. The world has one live scene, whose objects get callbacks, and one
// asset scene holding templates, whose objects never do.
class Scene {
 public:
  Scene(World* world, bool live, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World* world() const { return world_; }
  bool isLive() const { return live_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  World* world_;
  bool live_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng

/*
 * Empties a transform in two passes, first the pooled copies at any depth, then whatever direct
 * children remain.
 */
#include "toolkit/pooling/transform_extensions.h"

#include <vector>

#include "engine/core/game_object.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit::Pooling {

void TransformExtensions::ClearChildren(eng::Transform& node) {
  PoolsManager::ReleaseAllPooledChildren(node);
  std::vector<eng::ObjectRef<eng::GameObject>> children;
  for (auto& c : node.children()) children.emplace_back(c.get());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    eng::GameObject* child = it->get();
    // Releasing one child can destroy or move another, so each reference is checked again just
    // before use.
    if (!child || child->transform().parent() != &node) continue;
    child->SetActive(false);
    PoolsManager::ReleaseObject(child);
  }
}

}  // namespace Ovix::MoxaToolkit::Pooling

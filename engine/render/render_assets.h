#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// Per-world owner of meshes, materials and textures made at run time (procedural meshes, theme
// copies): scene components refer to them through ObjectRefs, which read null once the world,
// and with it this store, is gone. world.Service<RenderAssets>().Add(MeshKit::Box()).
class RenderAssets {
 public:
  template <class T>
  T* Add(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    if (raw) owned_.push_back(std::move(asset));
    return raw;
  }
  size_t size() const { return owned_.size(); }

 private:
  std::vector<std::unique_ptr<Object>> owned_;
};

}  // namespace eng

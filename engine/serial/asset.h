#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

struct AssetType;

// Base of definition records and other loadable data (meshes and materials made in code are
// Objects too, but only Assets load from JSON files).
class Asset : public Object {
 public:
  // Path it was loaded from or registered under ("defs/core"); empty for unsaved ones.
  const std::string& assetPath() const { return assetPath_; }
  const AssetType* assetType() const { return assetType_; }

  template <class V>
  void Reflect(V&) {}

 private:
  friend class ResourceStore;
  friend class AssetRegistry;
  std::string assetPath_;
  const AssetType* assetType_ = nullptr;
};

}  // namespace eng

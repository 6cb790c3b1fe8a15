#pragma once
#include "engine/core/component_kind.h"

namespace Ovix::MoxaToolkit::Pooling {

// Implemented by components on a pooled object (or below it) that must reset when the copy is
// reused. Called on every such component of the copy's tree, inactive ones included. The kind
// marker lets the type registry find these components without a dynamic_cast.
class PooledObjectListener : public eng::ComponentKindMarker<eng::ComponentKind::PoolListener> {
 public:
  virtual ~PooledObjectListener() = default;
  // The copy has just gone back to its pool (it is already inactive).
  virtual void OnRelease() = 0;
  // The copy has just been handed out again.
  virtual void OnReset() = 0;
};

}  // namespace Ovix::MoxaToolkit::Pooling

#pragma once
#include <cstdint>

#include "engine/math/types.h"
#include "toolkit/positions/positions_def.h"

namespace Ovix::Positions {

// The settings record of a formula shape.
class ShapeDefStateless {
 public:
  virtual ~ShapeDefStateless() = default;
  virtual bool GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const = 0;
  virtual int32_t GetMaxCount() const = 0;
};

// A shape whose n-th position is a formula of its settings record `def`.
template <class T>
class PositionsDefStateless : public PositionsDef {
 public:
  T def;

  template <class V>
  void Reflect(V& v) {
    PositionsDef::Reflect(v);
    v("def", def);
  }

  bool GetLocalPositionIndexInternal(int32_t index, eng::Vector3& pos) override {
    pos = eng::Vector3(0);
    return def.GetLocalPositionIndexStateless(index, pos);
  }
  int32_t GetMaxCount() const override { return def.GetMaxCount(); }
};

}  // namespace Ovix::Positions

#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Kinds of components that systems keep in their own lists. The type registry works out a
// component type's kinds once, from the marker bases below, so no system needs a dynamic_cast
// per component to find them.
enum class ComponentKind : uint8_t { Behaviour, PoolListener, Renderer, Collider, CanvasElement };
inline constexpr size_t kComponentKindCount = 5;

constexpr uint32_t KindBit(ComponentKind k) { return 1u << static_cast<uint32_t>(k); }

// An interface or base class declares the kind of every component that derives from it by
// deriving from this marker (non-virtually):
//   class PooledObjectListener : public eng::ComponentKindMarker<eng::ComponentKind::PoolListener>
template <ComponentKind K>
class ComponentKindMarker {
 public:
  static constexpr ComponentKind kComponentKind = K;

 protected:
  ComponentKindMarker() = default;
  ~ComponentKindMarker() = default;
};

}  // namespace eng

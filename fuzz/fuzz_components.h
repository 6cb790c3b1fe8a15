/*
 * Gives the loader targets types to read into: an asset that can refer to its own kind, a
 * behaviour of mostly single fields, and a behaviour of nested containers. Each type names its
 * fields in Reflect, and a visitor passed to it reaches them by those names. The targets call
 * RegisterFuzzTypes from their initializer, before the first world is built.
 */
#pragma once
// Component and asset types for the loader's fuzz targets: one of every kind of field the
// reflection layer reads, in-tree references in lists, optionals, arrays and nested records.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"

namespace fuzz {

enum class Mode : uint8_t { Off, On, Auto };

struct FuzzDef : eng::Asset {
  int level = 0;
  std::vector<float> speeds;
  // May name another FuzzDef or this same one, so the input can describe chains and cycles of
  // assets.
  eng::ObjectRef<FuzzDef> next;
  eng::ObjectRef<eng::GameObject> shape;
  template <class V>
  void Reflect(V& v) {
    v("level", level);
    v("speeds", speeds);
    v("next", next);
    v("shape", shape);
  }
};

struct FuzzMover : eng::Behaviour {
  float speed = 1;
  double precise = 0;
  int count = 0;
  // Holds 0 to 255, so a value such as 300 fits count and big but not this field.
  uint8_t small = 0;
  int64_t big = 0;
  bool flag = false;
  Mode mode = Mode::Off;
  std::string label;
  eng::Vector3 dir{0, 0, 1};
  eng::Vector2 offset{0};
  eng::Quaternion turn{1, 0, 0, 0};
  eng::Color tint;
  eng::AnimationCurve curve;
  eng::Bounds box;
  eng::Rect area{};
  eng::ObjectRef<eng::GameObject> target;
  eng::ObjectRef<FuzzMover> other;
  eng::ObjectRef<eng::Transform> anchor;
  eng::ObjectRef<FuzzDef> def;
  eng::Json extra;
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("speed", speed);
    v("precise", precise);
    v("count", count);
    v("small", small);
    v("big", big);
    v("flag", flag);
    v("mode", mode);
    v("label", label);
    v("dir", dir);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("curve", curve);
    v("box", box);
    v("area", area);
    v("target", target);
    v("other", other);
    v("anchor", anchor);
    v("def", def);
    v("extra", extra);
  }
};

struct FuzzLinker : eng::Behaviour {
  // A record with a run-time form rebuilt after reading, refusing inconsistent input.
  struct Slot {
    eng::ObjectRef<eng::GameObject> at;
    int weight = 0;
    // Absent altogether, or present with a reference inside: two separate cases for the reader.
    std::optional<eng::ObjectRef<FuzzMover>> mover;
    int doubled = 0;  // run-time form
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
      // Thrown before doubled is set: a weight of -1 is refused, while 3 gives a doubled of 6.
      if (weight < 0) throw std::runtime_error("a slot's weight cannot be negative");
      doubled = weight * 2;
    }
    template <class V>
    void Reflect(V& v) {
      // doubled is left out because it is worked out from weight; visiting it would let the input
      // set the two apart.
      v("at", at);
      v("weight", weight);
      v("mover", mover);
    }
  };
  std::vector<eng::ObjectRef<eng::GameObject>> targets;
  std::optional<eng::ObjectRef<eng::GameObject>> maybe;
  std::vector<Slot> slots;
  // Always two entries, unlike the lists around it, whose length follows the input.
  std::array<eng::ObjectRef<eng::GameObject>, 2> pair;
  // Each row is its own vector, so rows may differ in length or be empty.
  std::vector<std::vector<eng::ObjectRef<eng::Transform>>> grid;
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("targets", targets);
    v("maybe", maybe);
    v("slots", slots);
    v("pair", pair);
    v("grid", grid);
  }
};

inline void RegisterFuzzTypes() {
  eng::RegisterComponent<FuzzMover>();
  eng::RegisterComponent<FuzzLinker>();
  eng::AssetRegistry::Register<FuzzDef>();
}

}  // namespace fuzz

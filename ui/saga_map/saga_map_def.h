#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/reflect_refs.h"
#include "engine/serial/asset.h"

class UISagaMapZone;

namespace eng {
class SerialReader;
}

// One piece of the map: how many levels it holds and the template drawing it.
struct SagaMapZoneDef {
  int32_t levelCount = 10;
  eng::ObjectRef<UISagaMapZone> prefab;

  template <class V>
  void Reflect(V& v) {
    v("levelCount", levelCount);
    v("prefab", prefab);
  }
};

// The map's pieces: the first one at the bottom, then the others cycled upwards.
class SagaMapDef : public eng::Asset {
 public:
  SagaMapZoneDef firstZone;
  std::vector<SagaMapZoneDef> mapZones;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("firstZone", firstZone);
    v("mapZones", mapZones);
  }

  // At least one cycled zone, and every zone holding at least one level: otherwise the map
  // could never cover the levels. Faults are errors naming the file; bad counts become 1.
  void CheckBounds(eng::SerialReader& r);
};

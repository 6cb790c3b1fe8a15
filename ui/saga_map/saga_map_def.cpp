/*
 * Validates a map definition, reporting faults through the reader and raising level counts below 1
 * to 1.
 */
#include "ui/saga_map/saga_map_def.h"

#include <string>

#include "engine/serial/json_io.h"

namespace {
void CheckZone(SagaMapZoneDef& z, const std::string& where, eng::SerialReader& r) {
  if (z.levelCount >= 1) return;
  // The scopes nest to form the fault's path: a bad count in the second cycled zone is reported
  // under mapZones, 1, levelCount.
  eng::SerialReader::Scope s(r, where);
  eng::SerialReader::Scope c(r, "levelCount");
  r.Error(std::to_string(z.levelCount) + " is below 1: a zone holds at least one level");
  z.levelCount = 1;
}
}  // namespace

void SagaMapDef::CheckBounds(eng::SerialReader& r) {
  CheckZone(firstZone, "firstZone", r);
  // Reported but not filled in: the list stays empty.
  if (mapZones.empty()) {
    eng::SerialReader::Scope s(r, "mapZones");
    r.Error("no zone: the list must hold at least one");
  }
  for (size_t i = 0; i < mapZones.size(); ++i) {
    eng::SerialReader::Scope s(r, "mapZones");
    CheckZone(mapZones[i], std::to_string(i), r);
  }
}

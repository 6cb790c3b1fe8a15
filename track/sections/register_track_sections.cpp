/*
 * Registers the components used in track sections with the engine's component registry, one call
 * per type. It has to run before a template that uses these types is loaded. A new section
 * component needs both its header included above and its own Register call below, or the template
 * loader will not know it.
 */
#include "track/sections/register_track_sections.h"

#include "engine/core/component_type.h"
#include "track/sections/check_optionals_helper.h"
#include "track/sections/optional_element.h"
#include "track/sections/piste_anchor.h"
#include "track/sections/random_rotation.h"
#include "track/sections/random_scale.h"
#include "track/sections/section.h"
#include "track/sections/snap_object_on_start_on_ground.h"
#include "track/sections/spawn_pos.h"
#include "track/sections/track_object_slot.h"
#include "track/sections/zone_obstacle.h"

void RegisterTrackSections() {
  eng::ComponentRegistry::Register<Section>();
  eng::ComponentRegistry::Register<SpawnPos>();
  eng::ComponentRegistry::Register<ZoneObstacle>();
  eng::ComponentRegistry::Register<OptionalElement>();
  eng::ComponentRegistry::Register<CheckOptionalsHelper>();
  eng::ComponentRegistry::Register<SnapObjectOnStartOnGround>();
  eng::ComponentRegistry::Register<RandomRotation>();
  eng::ComponentRegistry::Register<RandomScale>();
  eng::ComponentRegistry::Register<PisteAnchor>();
  eng::ComponentRegistry::Register<TrackObjectSlot>();
}

/*
 * Registers the component types that section templates are built from, first the section's own and
 * then, through two further register functions, those that place content on shapes.
 */
#include "track/sections/register_track_sections.h"

#include "engine/core/component_type.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/serial/register_component.h"
#include "toolkit/positions/register_toolkit_positions.h"
#include "track/positions/spawn_at_position.h"
#include "track/sections/check_optionals_helper.h"
#include "track/sections/optional_element.h"
#include "track/sections/piste_anchor.h"
#include "track/sections/random_rotation.h"
#include "track/sections/random_scale.h"
#include "track/sections/section.h"
#include "track/sections/snap_object_on_start_on_ground.h"
#include "track/sections/spawn_pos.h"
#include "track/sections/track_object_slot.h"
#include "track/sections/tuto_level_obj.h"
#include "track/sections/zone_obstacle.h"

// A component type added to section templates needs its own line here, unless one of the two
// functions called at the end registers it.
void RegisterTrackSections() {
  eng::RegisterComponent<Section>();
  eng::RegisterComponent<SpawnPos>();
  eng::RegisterComponent<ZoneObstacle>();
  eng::RegisterComponent<OptionalElement>();
  eng::RegisterComponent<CheckOptionalsHelper>();
  eng::RegisterComponent<SnapObjectOnStartOnGround>();
  eng::RegisterComponent<RandomRotation>();
  eng::RegisterComponent<RandomScale>();
  eng::RegisterComponent<PisteAnchor>();
  eng::RegisterComponent<TrackObjectSlot>();
  eng::RegisterComponent<TutoLevelObj>();
  // Section templates place shaped content.
  Ovix::Positions::RegisterToolkitPositions();
  // Brings in SpawnAtPosition and SpawnOnSetup, the pair that Section::Setup looks for when it
  // places shaped content.
  Ovix::Positions::RegisterTrackPositions();
}

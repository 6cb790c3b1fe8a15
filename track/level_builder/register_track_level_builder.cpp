/*
 * Registers the components of level building, one call per type, so that templates containing them
 * can be loaded. It therefore has to run before the first such template is loaded. A further
 * component type of this kind needs its own line here besides its header.
 */
#include "track/level_builder/register_track_level_builder.h"

#include "engine/physics/layer_mask_io.h"
#include "engine/serial/register_component.h"
#include "track/level_builder/build_info.h"
#include "track/level_builder/decors_add_object.h"
#include "track/level_builder/helper_end.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/level_builder_single_sections.h"
#include "track/level_builder/sections_builder_avoid_intersection.h"
#include "track/level_builder/start_section.h"
#include "track/level_builder/static_decor.h"

void RegisterTrackLevelBuilder() {
  eng::RegisterComponent<BuildInfo>();
  eng::RegisterComponent<SectionsBuilderAvoidIntersection>();
  eng::RegisterComponent<StartSection>();
  eng::RegisterComponent<HelperEnd>();
  eng::RegisterComponent<StaticDecor>();
  eng::RegisterComponent<DecorsAddObject>();
  eng::RegisterComponent<LevelBuilderMultipleSections>();
  eng::RegisterComponent<LevelBuilderSingleSections>();
}

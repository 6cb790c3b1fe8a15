/*
 * Registers the section ground generator, which must happen before templates using it load.
 */
#include "track/piste_mesh/register_track_piste_mesh.h"

#include "engine/core/component_type.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

void RegisterTrackPisteMesh() { eng::ComponentRegistry::Register<TrajectoryMeshGenerator>(); }

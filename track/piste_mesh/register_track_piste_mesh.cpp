/*
 * Registers TrajectoryMeshGenerator with the engine, so that content can create it by name.
 */
#include "track/piste_mesh/register_track_piste_mesh.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

void RegisterTrackPisteMesh() { eng::RegisterComponent<TrajectoryMeshGenerator>(); }

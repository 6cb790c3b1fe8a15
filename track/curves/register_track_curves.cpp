/*
 * Registers Trajectory with the engine so that it can be deserialized.
 */
#include "track/curves/register_track_curves.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "track/curves/trajectory.h"

void RegisterTrackCurves() { eng::RegisterComponent<Trajectory>(); }

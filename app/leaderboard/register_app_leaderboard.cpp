/*
 * Registers LeaderboardController with the engine's component types; nothing is registered until
 * the function is called.
 */
#include "app/leaderboard/register_app_leaderboard.h"

#include "app/leaderboard/leaderboard_controller.h"
#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"

void RegisterAppLeaderboard() { eng::RegisterComponent<LeaderboardController>(); }

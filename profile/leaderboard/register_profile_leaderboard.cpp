/*
 * Registers the names list with the asset registry as a type.
 */
#include "profile/leaderboard/register_profile_leaderboard.h"

#include "engine/serial/asset_registry.h"
#include "profile/leaderboard/names_def.h"

void RegisterProfileLeaderboard() { eng::AssetRegistry::Register<NamesDef>(); }

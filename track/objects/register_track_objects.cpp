/*
 * Enters the collectible, boost, obstacle, breakable and moving-platform components in
 * eng::ComponentRegistry, one Register call per type. It holds no state and creates no objects, so
 * it only has to run before a template that uses these types is loaded; the test fixture calls it
 * in SetUp, ahead of its first LoadTemplate. A new component in this folder that templates should
 * carry needs its own include and its own line here.
 */
#include "track/objects/register_track_objects.h"

#include "engine/core/component_type.h"
#include "track/objects/boost_script.h"
#include "track/objects/collectible_base.h"
#include "track/objects/collectible_boost.h"
#include "track/objects/collectible_currency.h"
#include "track/objects/collectible_fuel.h"
#include "track/objects/destructable_obstacle.h"
#include "track/objects/destructible_part.h"
#include "track/objects/destructible_static_split.h"
#include "track/objects/moving_platforme.h"
#include "track/objects/obstacle_script.h"
#include "track/objects/trigger_moving_platforme.h"
#include "track/objects/trigger_moving_platforme_handler.h"

void RegisterTrackObjects() {
  eng::ComponentRegistry::Register<CollectibleBase>();
  eng::ComponentRegistry::Register<CollectibleEffect>();
  eng::ComponentRegistry::Register<CollectibleBoost>();
  eng::ComponentRegistry::Register<CollectibleCurrency>();
  eng::ComponentRegistry::Register<CollectibleFuel>();
  eng::ComponentRegistry::Register<BoostScript>();
  eng::ComponentRegistry::Register<ObstacleScript>();
  eng::ComponentRegistry::Register<DestructibleStaticSplit>();
  eng::ComponentRegistry::Register<DestructableObstacle>();
  eng::ComponentRegistry::Register<DestructiblePart>();
  eng::ComponentRegistry::Register<MovingPlatforme>();
  eng::ComponentRegistry::Register<TriggerMovingPlatforme>();
  eng::ComponentRegistry::Register<TriggerMovingPlatformeHandler>();
}

/*
 * Registers the component types that track object templates can name: pick-ups with their effects,
 * boosts, obstacles with their broken views, and moving platforms with their triggers. It creates
 * no objects and loads no art.
 */
#include "track/objects/register_track_objects.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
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
  eng::RegisterComponent<CollectibleBase>();
  // Registration is by exact type, so this line does not cover the derived effects and each has
  // its own call below. A new component type needs a line here too.
  eng::RegisterComponent<CollectibleEffect>();
  eng::RegisterComponent<CollectibleBoost>();
  eng::RegisterComponent<CollectibleCurrency>();
  eng::RegisterComponent<CollectibleFuel>();
  eng::RegisterComponent<BoostScript>();
  eng::RegisterComponent<ObstacleScript>();
  eng::RegisterComponent<DestructibleStaticSplit>();
  eng::RegisterComponent<DestructableObstacle>();
  eng::RegisterComponent<DestructiblePart>();
  eng::RegisterComponent<MovingPlatforme>();
  eng::RegisterComponent<TriggerMovingPlatforme>();
  eng::RegisterComponent<TriggerMovingPlatformeHandler>();
}

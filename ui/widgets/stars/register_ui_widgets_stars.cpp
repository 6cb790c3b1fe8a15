/*
 * Registers the star and the star row through one call, which the template tests make before they
 * spawn anything.
 */
#include "ui/widgets/stars/register_ui_widgets_stars.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "ui/widgets/stars/ui_star.h"
#include "ui/widgets/stars/ui_stars_scores.h"

void RegisterUIWidgetsStars() {
  eng::RegisterComponent<UIStar>();
  eng::RegisterComponent<UIStarsScores>();
}

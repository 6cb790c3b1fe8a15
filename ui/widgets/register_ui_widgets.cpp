/*
 * Registers the widget library's types with the engine in one call. Asset definitions go to the
 * asset registry and components to the component registration, one line per type, so a new widget
 * needs both its include above and its line in the function.
 */
#include "ui/widgets/register_ui_widgets.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_align_to_world_position.h"
#include "ui/widgets/ui_best_score_panel.h"
#include "ui/widgets/ui_button_feedback.h"
#include "ui/widgets/ui_gauge_multiply.h"
#include "ui/widgets/ui_hold_button.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_incrementable_gauge.h"
#include "ui/widgets/ui_landscape_rect.h"
#include "ui/widgets/ui_move_to_target.h"
#include "ui/widgets/ui_style_def.h"
#include "ui/widgets/ui_toggle_off_graphic.h"
#include "ui/widgets/ui_touchable.h"
#include "ui/widgets/ui_value_for_gauge_multiply.h"

void RegisterUIWidgets() {
  using namespace Ovix::MoxaToolkit;
  using namespace Ovix::MoxaToolkit::UI;
  // These two are data assets, not components on an object, hence the different registry.
  eng::AssetRegistry::Register<BigNumberFormatterDef>();
  eng::AssetRegistry::Register<UIStyleDef>();
  eng::RegisterComponent<TextWrapper>();
  eng::RegisterComponent<UIIncrementableCounter>();
  eng::RegisterComponent<UIIncrementableGauge>();
  eng::RegisterComponent<UIMoveToTarget>();
  eng::RegisterComponent<UIHoldButton>();
  eng::RegisterComponent<UITouchable>();
  // UINonDrawingGraphic has no include under its own name above; its declaration arrives through
  // another header, so take care when trimming the include list. The same goes for
  // UIAlignToWorldTarget.
  eng::RegisterComponent<UINonDrawingGraphic>();
  eng::RegisterComponent<UIAlignToWorldPosition>();
  eng::RegisterComponent<UIAlignToWorldTarget>();
  eng::RegisterComponent<UIToggleOffGraphic>();
  eng::RegisterComponent<UIBestScorePanel>();
  eng::RegisterComponent<UIButtonFeedback>();
  eng::RegisterComponent<UIGaugeMultiply>();
  eng::RegisterComponent<UIValueForGaugeMultiply>();
  eng::RegisterComponent<UILandscapeRect>();
}

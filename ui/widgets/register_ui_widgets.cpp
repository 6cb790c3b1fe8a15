/*
 * Enters the widget types into the engine's two registries: BigNumberFormatterDef and UIStyleDef
 * go to the asset registry, the behaviours and UINonDrawingGraphic to the component registry.
 * UIStar and UIStarsScores are not among them. RegisterUIWidgetsStars adds those, so code that
 * spawns a star row calls both functions, as the template test does.
 */
#include "ui/widgets/register_ui_widgets.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_align_to_world_position.h"
#include "ui/widgets/ui_best_score_panel.h"
#include "ui/widgets/ui_button_feedback.h"
#include "ui/widgets/ui_hold_button.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_incrementable_gauge.h"
#include "ui/widgets/ui_move_to_target.h"
#include "ui/widgets/ui_style_def.h"
#include "ui/widgets/ui_toggle_off_graphic.h"
#include "ui/widgets/ui_touchable.h"

void RegisterUIWidgets() {
  using namespace Ovix::MoxaToolkit;
  using namespace Ovix::MoxaToolkit::UI;
  // BigNumberFormatterDef derives from eng::Asset, not from eng::Behaviour, so it belongs in this
  // registry and not in the one below.
  eng::AssetRegistry::Register<BigNumberFormatterDef>();
  eng::AssetRegistry::Register<UIStyleDef>();
  eng::ComponentRegistry::Register<TextWrapper>();
  eng::ComponentRegistry::Register<UIIncrementableCounter>();
  eng::ComponentRegistry::Register<UIIncrementableGauge>();
  eng::ComponentRegistry::Register<UIMoveToTarget>();
  eng::ComponentRegistry::Register<UIHoldButton>();
  eng::ComponentRegistry::Register<UITouchable>();
  eng::ComponentRegistry::Register<UINonDrawingGraphic>();
  eng::ComponentRegistry::Register<UIAlignToWorldPosition>();
  eng::ComponentRegistry::Register<UIAlignToWorldTarget>();
  eng::ComponentRegistry::Register<UIToggleOffGraphic>();
  eng::ComponentRegistry::Register<UIBestScorePanel>();
  eng::ComponentRegistry::Register<UIButtonFeedback>();
}

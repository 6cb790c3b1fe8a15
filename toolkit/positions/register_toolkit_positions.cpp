/*
 * Hands fifteen component types, one call each, to the engine's component registration, covering
 * PositionsDef, the shapes, a modifier and the editor aids from the included headers. The calls
 * pass nothing between them and return nothing to the caller. The list is written by hand, so a
 * new type needs its own line here.
 */
#include "toolkit/positions/register_toolkit_positions.h"

#include "engine/serial/register_component.h"
#include "toolkit/positions/pos_cached_shapes.h"
#include "toolkit/positions/pos_shapes.h"
#include "toolkit/positions/positions_editor_aids.h"

namespace Ovix::Positions {

void RegisterToolkitPositions() {
  eng::RegisterComponent<PositionsDef>();
  eng::RegisterComponent<PosShapeCircle>();
  eng::RegisterComponent<PosShapeCylinder>();
  eng::RegisterComponent<PosShapeGrid>();
  eng::RegisterComponent<PosShapeLineBehind>();
  eng::RegisterComponent<PosShapeSpiral>();
  eng::RegisterComponent<PosShapeRandomCircle>();
  eng::RegisterComponent<PosShapeUpRight>();
  eng::RegisterComponent<PosModifierRandomOffset>();
  eng::RegisterComponent<PosShapeCurve>();
  eng::RegisterComponent<PosShapePoisson>();
  eng::RegisterComponent<PosShapePyramidalStairs>();
  eng::RegisterComponent<PositionsDisplay>();
  eng::RegisterComponent<PositionsForceCount>();
  eng::RegisterComponent<ResetPositionsTimer>();
}

}  // namespace Ovix::Positions

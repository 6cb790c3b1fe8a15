/*
 * Declares the one call that registers the position component types.
 */
#pragma once

namespace Ovix::Positions {
void RegisterToolkitPositions();
}

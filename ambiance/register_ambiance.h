#pragma once

namespace Ambiance {

// Registers the ambiance components and asset types by name.
void RegisterAmbiance();

}  // namespace Ambiance

#pragma once

// The saga map's component and asset types.
void RegisterUISagaMap();

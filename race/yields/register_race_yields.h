#pragma once

// Registers the yields' component types (process-wide, idempotent).
void RegisterRaceYields();

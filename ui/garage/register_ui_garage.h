#pragma once

// The garage screen's component types.
void RegisterUIGarage();

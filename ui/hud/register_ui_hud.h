#pragma once

// The race screens' component types (and the menus, framework and widgets below them).
void RegisterUIHud();

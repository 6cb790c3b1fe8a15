#pragma once

// The menus' component types (and the framework and widgets they build on).
void RegisterUIMenus();

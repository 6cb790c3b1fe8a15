#pragma once

// Makes the idle income controller loadable from JSON.
void RegisterAppIdle();

#pragma once

// Makes the idle popup and its per-frame check loadable from JSON.
void RegisterUIIdle();

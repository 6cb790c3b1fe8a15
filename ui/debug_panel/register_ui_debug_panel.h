#pragma once

// Makes the developer panel's components loadable from JSON.
void RegisterUIDebugPanel();

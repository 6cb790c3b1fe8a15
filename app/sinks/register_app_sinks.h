#pragma once

// Makes the coin sinks loadable from JSON.
void RegisterAppSinks();

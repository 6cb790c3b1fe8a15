#pragma once

// Component types of the race camera and time, for the loaders.
void RegisterRaceCamera();

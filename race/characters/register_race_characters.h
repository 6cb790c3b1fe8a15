#pragma once

// Component types of the racers, for the loaders.
void RegisterRaceCharacters();

#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct GameScene;
namespace eng {
class World;
}

// Puts a freshly loaded game scene on a level as the binary does for --level: the scene's first
// frame prepares the level the save has reached, then the asked level (from 1) is warmed up in
// its place, so its draws avoid the sections of the one it replaces. Without a level, the first
// frame alone (the level reached). The preview goes through here too, so it shows the level
// that is played for the same save, seed and level.
void StartOnLevel(eng::World& world, const GameScene& scene, std::optional<int64_t> level);

// Makes the next race a copy of the section template named `name` (a file of
// content/track/sections, or a name of the progression's sections) between the start and the
// finish, and has the application restart the race on it at its next frame. False, with the
// reason in `why`, when no such section exists.
bool RaceOneSection(const GameScene& scene, const std::string& name, std::string& why);

#pragma once
#include <string>

namespace Ambiance {

// Registers what the theme assets refer to, before they load:
//  - every PNG under content/textures/ambiance/ as the texture "textures/ambiance/<path>"
//    and the sprite "sprites/ambiance/<path>" (path without ".png");
//  - every content/ambiance/materials/<name>.json as the material "materials/ambiance/<name>";
//  - the decor meshes, built in code, as "meshes/ambiance/<name>".
// Returns the number of objects registered; once per world (later calls register nothing).
int RegisterAmbianceContent();

// Registers the content, then loads the theme list (default "ambiance/ambiances").
class AmbiancesDef;
AmbiancesDef* LoadAmbiances(const std::string& path = "ambiance/ambiances");

}  // namespace Ambiance

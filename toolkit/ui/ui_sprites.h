#pragma once
#include <string>
#include <vector>

// Loads the interface sprites listed in <content>/<folder>/sprites.json:
//   {"sprites": [{"name": "coin"}, {"name": "panel", "border": [24, 24, 24, 24]}]}
// Each <name>.png becomes a sprite that templates reach as "<folder>/<name>" and texts as
// <sprite name=<name>>. A bad entry or image is reported with the file and skipped. Returns the
// names loaded. Safe to call again: sprites already loaded are kept.
std::vector<std::string> LoadUISprites(const std::string& folder = "ui/icons");

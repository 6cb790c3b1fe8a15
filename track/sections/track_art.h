#pragma once
#include <string>

namespace eng {
class Mesh;
}

// The track's models and materials, made in code in one low-poly, vertex-coloured style and
// registered with the current world's resources under "art/meshes/<name>" and
// "art/materials/<name>", where section and decor templates refer to them. Call once per world
// before loading any track template; later calls do nothing.
void RegisterTrackArt();

// One of the meshes above, by name ("tree_pine"); null before RegisterTrackArt.
eng::Mesh* TrackArtMesh(const std::string& name);

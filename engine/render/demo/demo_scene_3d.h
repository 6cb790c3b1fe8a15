#pragma once

namespace eng {

class World;

// The 3D half of --demo: a lit, fogged, vertex-coloured curved slope under a gradient sky, a
// ball rolling down it with a trail and a snow spray, a spark fountain, coins, boost chevrons,
// trees and rocks from MeshKit, and a camera following the ball. Everything hangs under one
// root object named "Demo3D"; meshes, materials and textures live in the world's RenderAssets.
void BuildDemoScene3D(World& world);

}  // namespace eng

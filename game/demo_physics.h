#pragma once

namespace eng {
class World;
}

// Gives the demo's ball real physics: a sphere body on the slope's mesh collider, started
// along the ground, and put back at the top when it falls off the end.
void AddDemoPhysics(eng::World& world);

// Puts the ball back at the top of the slope.
void ResetDemoBall(eng::World& world);

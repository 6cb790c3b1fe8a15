#pragma once

namespace eng {
class World;
}

// The demo's debug panel: frame rate, time scale, and a button that drops the ball again.
void AddDemoPanel(eng::World& world, bool visible);

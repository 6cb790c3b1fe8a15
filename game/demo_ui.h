#pragma once

namespace eng {
class World;
}

// The engine demo's interface panel: a title, a frame counter, a button that changes the
// panel's colour, and a toggle that switches the ball's spray on and off.
void BuildDemoUI(eng::World& world);

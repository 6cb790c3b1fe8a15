#pragma once

namespace eng {

// Makes the physics components loadable by name from JSON.
void RegisterPhysicsComponents();

}  // namespace eng

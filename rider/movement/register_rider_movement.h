#pragma once

// Component types of the rider's movement and camera, for the loaders.
void RegisterRiderMovement();

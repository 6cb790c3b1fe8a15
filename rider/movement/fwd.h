#pragma once
// Declarations of this module's types, for headers that hold them by pointer or reference.

class PlayerMovement;

#pragma once

namespace eng {

// Registers the canvas component types for loading from JSON.
void RegisterUIComponents();

}  // namespace eng

#pragma once

namespace eng {

// Registers the render module's components for loading from JSON.
void RegisterRenderComponents();

}  // namespace eng

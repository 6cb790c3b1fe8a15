#pragma once

// Makes the match's components (and the stand-ins it runs with) loadable from JSON.
void RegisterMatchComponents();

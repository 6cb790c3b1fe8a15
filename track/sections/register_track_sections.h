#pragma once

// Makes the section component types known to the template loader.
void RegisterTrackSections();

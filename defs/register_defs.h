#pragma once

// Makes the definition records and the provider loadable from JSON by their type names.
void RegisterDefs();

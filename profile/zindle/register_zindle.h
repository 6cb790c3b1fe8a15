#pragma once

// Makes the SDK adapter component and the race analytics loadable from JSON.
void RegisterZindle();

/*
 * Declares the call that registers the tutorial's types with the engine.
 */
#pragma once

void RegisterUITuto();

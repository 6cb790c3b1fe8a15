/*
 * Declares the one call that registers the tutorial overlay's components.
 */
#pragma once

void RegisterUITutoOverlay();

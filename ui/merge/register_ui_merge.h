/*
 * Declares the call that registers the merge UI's component types.
 */
#pragma once

void RegisterUIMerge();

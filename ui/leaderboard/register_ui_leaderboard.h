/*
 * Declares the one call that registers the leaderboard's component types.
 */
#pragma once

void RegisterUILeaderboard();

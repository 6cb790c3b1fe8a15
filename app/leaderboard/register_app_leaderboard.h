/*
 * Declares the call that registers the leaderboard's component with the engine.
 */
#pragma once

void RegisterAppLeaderboard();

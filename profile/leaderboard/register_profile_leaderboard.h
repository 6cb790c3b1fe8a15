#pragma once

// The names list asset.
void RegisterProfileLeaderboard();

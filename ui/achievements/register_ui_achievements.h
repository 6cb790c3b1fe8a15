/*
 * Declares the one call that registers the achievement UI components.
 */
#pragma once

void RegisterUIAchievements();

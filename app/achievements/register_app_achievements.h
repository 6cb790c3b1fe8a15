/*
 * Declares the one call that registers the achievement component and asset types.
 */
#pragma once

void RegisterAppAchievements();

#pragma once
#include <set>
#include <string>
#include <vector>

class ProgressionDef;
class TutoDef;

// The ids of every marked level object (TutoLevelObj) in the sections a level can be built
// from: the first and last sections, the drawn pool and every level's forced sections.
std::set<std::string> CollectMarkedObjectIds(const ProgressionDef& progression);

// One fault per action naming an object that no shipped section carries ("step 3 'steer':
// startActions 1: TA_SHOW_LEVEL_OBJ names \"x\", which no level carries"). An empty id is
// allowed only where it means "none" (TA_SHOW_TARGET removes the pointers). Without a
// progression every named object is a fault.
std::vector<std::string> CheckTutoObjectIds(const TutoDef& def, const ProgressionDef* progression);

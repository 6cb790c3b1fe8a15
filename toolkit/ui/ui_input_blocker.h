#pragma once
#include "engine/core/component.h"

// Marks an interface element whose area keeps touches from the game (a panel over the piste).
class UIInputBlocker : public eng::Behaviour {};

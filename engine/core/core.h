#pragma once
// Everything a game component needs from the core in one include.
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/prefs.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

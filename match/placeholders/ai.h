#pragma once
#include "engine/core/component.h"

// Placeholder: a computer opponent; the match never creates one.
class AI : public eng::Behaviour {};

#pragma once
#include "profile/saved_data/customizables_data_base.h"
#include "profile/saved_data/player_skin_data.h"

// The skins owned and the selected one.
struct PlayerSkinsData : CustomizablesDataBase<PlayerSkinData> {};

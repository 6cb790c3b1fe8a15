/*
 * Checks how a PlayerSkinDef picks the template for a team and how it builds its localised name.
 * The fallbacks are tested along with the normal results: an index outside the list, an empty
 * list, a scene without localisation and a key missing from the table each have a fixed answer.
 * Each test builds its own world, since the skins and the localisation manager are scene objects.
 */
#include "rider/skin/player_skin_def.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/asset_registry.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"

namespace {

using Ovix::MoxaToolkit::Localization::LocaleDef;
using Ovix::MoxaToolkit::Localization::LocalizationManager;

TEST(PlayerSkinDef, GetSkinForTeamFallsBackToTheFirstLookOrReportsNone) {
  eng::World world;
  CharacterSkin* a = eng::GameObject::Create("A")->AddComponent<CharacterSkin>();
  CharacterSkin* b = eng::GameObject::Create("B")->AddComponent<CharacterSkin>();
  PlayerSkinDef def;
  def.set_name("Buggy");
  struct Case {
    std::vector<CharacterSkin*> prefabs;
    int team;
    CharacterSkin* want;
  };
  const Case cases[] = {{{a}, 2, a},     {{a}, 0, a},     {{a, b}, 1, b},
                        {{a, b}, 2, a},  {{a, b}, -1, a},  // not a team index: the first look
                        {{}, 0, nullptr}};
  for (const Case& c : cases) {
    std::vector<eng::ObjectRef<CharacterSkin>> refs(c.prefabs.begin(), c.prefabs.end());
    def.set_prefabPerTeam(refs);
    // A new capture for each case, so the count below covers just that one call.
    eng::LogCapture log;
    EXPECT_EQ(def.GetSkinForTeam(c.team), c.want) << c.prefabs.size() << " / " << c.team;
    // The error belongs to the empty list alone; falling back to the first look for team 2 or -1
    // logs nothing of the kind.
    EXPECT_EQ(log.CountContaining("No CharacterSkin prefab defined in PlayerSkinDef : Buggy"), c.want ? 0 : 1);
  }
}

TEST(PlayerSkinDef, LocalizedNameUsesTheLowerCasedAssetName) {
  eng::World world;
  PlayerSkinDef def;
  def.set_name("Quad_XL");
  EXPECT_EQ(def.GetLocalizedName(), "#####");  // no localisation in the scene

  auto* manager = eng::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
  auto table = eng::AssetRegistry::Create<LocaleDef>();
  table->keys.Set("skin_quad_xl", "Big quad");
  manager->TestLocale(table.get());
  EXPECT_EQ(def.GetLocalizedName(), "Big quad");
  def.set_name("Buggy");
  // The table has no entry for this name, so the key itself comes back between # signs.
  EXPECT_EQ(def.GetLocalizedName(), "#skin_buggy#");
}

}  // namespace

/*
 * Steers an already loaded scene to a chosen level or a single section through its own
 * controllers; the level path ticks the world itself, while the section path leaves a restart flag
 * for a later tick.
 */
#include "game/level_start.h"

#include "app/controller/app_controller.h"
#include "defs/core_def.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/serial/resources.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "track/level_builder/level_builder_base.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/section.h"

void StartOnLevel(eng::World& world, const GameScene& scene, std::optional<int64_t> level) {
  world.Tick(1.0f / 60.0f);
  // Levels are asked from 1 but selected from 0, so 3 becomes index 2; if that index is already
  // selected, the level stays as the tick left it.
  if (level && scene.app && scene.app->GetSelectedLevel() != *level - 1) scene.app->SetLevel(*level - 1);
}

bool RaceOneSection(const GameScene& scene, const std::string& name, std::string& why) {
  CoreController* core = scene.core;
  LevelBuilderBase* builder = core ? core->levelBuilder.get() : nullptr;
  if (!builder || !scene.app || !core->def) {
    why = "the game scene has no level builder to race a section on";
    return false;
  }
  const Section* found = nullptr;
  // No early exit: among sections sharing a name, the last one wins.
  if (const ProgressionDef* prog = core->def->GetProgression())
    for (const auto& t : prog->sections)
      if (eng::GameObject* go = t.get(); go && go->name() == name) found = go->GetComponent<Section>();
  // Names with a slash or ".." skip the file lookup, keeping it directly inside track/sections.
  if (!found && name.find('/') == std::string::npos && name.find("..") == std::string::npos)
    if (eng::GameObject* go = eng::Resources::LoadTemplate("track/sections/" + name))
      found = go->GetComponent<Section>();
  if (!found) {
    why = "no section named \"" + name + "\" in content/track/sections";
    return false;
  }
  builder->TestSection(*found, 1);
  scene.app->needRestart = true;
  return true;
}

/*
 * Sets up the objects a level needs in the current world and generates levels into them. The
 * constructor registers component types and art first, then loads the definition and hangs a pool
 * manager, a level builder and a dynamic container under one Game object. Build and Reset both
 * drive that single builder. Build also remembers the index it generated last, which decides how
 * much of the previous level is cleared.
 */
#include "race/level/standalone_level.h"

#include "ambiance/ambiance_content.h"
#include "ambiance/register_ambiance.h"
#include "defs/core_def_provider.h"
#include "defs/register_defs.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/serial/resources.h"
#include "race/yields/register_race_yields.h"
#include "race/yields/yields_art.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/register_pooling.h"
#include "toolkit/pooling/transform_extensions.h"
#include "track/curves/register_track_curves.h"
#include "track/level_builder/register_track_level_builder.h"
#include "track/objects/register_track_objects.h"
#include "track/objects/track_object_art.h"
#include "track/piste_mesh/register_track_piste_mesh.h"
#include "track/sections/register_track_sections.h"
#include "track/sections/track_art.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;
using Ovix::MoxaToolkit::Pooling::TransformExtensions;

StandaloneLevel::StandaloneLevel(const std::string& coreDefPath) {
  RegisterDefs();
  eng::RegisterRenderComponents();
  eng::RegisterPhysicsComponents();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  RegisterTrackCurves();
  RegisterTrackPisteMesh();
  RegisterTrackSections();
  RegisterTrackLevelBuilder();
  RegisterTrackArt();
  // Decor and grounds of the sections follow the theme.
  Ambiance::RegisterAmbiance();
  Ambiance::RegisterAmbianceContent();
  // The sections hold the race's scoring targets and finish line.
  RegisterRaceYields();
  RegisterYieldsArt();
  Ovix::MoxaToolkit::RegisterFxTypes();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  RegisterTrackObjects();
  RegisterTrackObjectArt();
  // The pick-ups' collect effects play from the sound bank, on the mixer's effects group; a
  // level on its own stays silent unless its world already has audio.
  eng::World& world = eng::World::Get();
  if (!world.GetSystem<eng::AudioSystem>()) {
    eng::AudioConfig audio;
    audio.output = eng::AudioOutputMode::Silent;
    world.GetOrAddSystem<eng::AudioSystem>(audio);
  }
  Ovix::MoxaToolkit::RegisterMixerAssets(world);
  Ovix::MoxaToolkit::LoadSoundBank();
  // Loaded after the registrations above, so the types and art are in place by then. On failure
  // def_ stays null; the objects below are still created, but Build does nothing.
  def_ = eng::Resources::Load<::CoreDef>(coreDefPath);
  auto* game = eng::GameObject::Create("Game");
  game->AddComponent<CoreDefProvider>()->coreDef = def_;
  auto* pools = eng::GameObject::Create("Pools", &game->transform());
  // The pools container is a sibling of Dynamic, so emptying the dynamic container in Build leaves
  // it alone.
  pools->AddComponent<PoolsManager>()->poolsContainer = &pools->transform();
  builder_ = eng::GameObject::Create("LevelBuilder", &game->transform())->AddComponent<LevelBuilderMultipleSections>();
  builder_->levelContainerPrefab = eng::Resources::LoadTemplate("track/level_container");
  dynamicCont_ = &eng::GameObject::Create("Dynamic", &game->transform())->transform();
}

void StandaloneLevel::Build(int64_t levelIdx, int32_t seed) {
  if (!def_) return;
  // builtLevel_ starts at -1, so the first call has nothing to clear. Going from level 3 to level
  // 4 calls PrepareNewLevel and empties the dynamic container; building level 3 again only empties
  // the container.
  if (builtLevel_ >= 0) {
    if (builtLevel_ != levelIdx) builder_->PrepareNewLevel();
    TransformExtensions::ClearChildren(*dynamicCont_);
  }
  // A fresh generator on each call, so the sequence depends on the seed alone and not on numbers
  // drawn for earlier levels.
  random_ = Ovix::MoxaToolkit::SeededRandom(seed);
  builder_->GenerateLevel(levelIdx, dynamicCont_, random_);
  builtLevel_ = levelIdx;
}

void StandaloneLevel::Reset() { builder_->ResetLevel(); }

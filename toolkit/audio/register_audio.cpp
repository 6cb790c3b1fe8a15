/*
 * Makes two component types and the sound patch asset type known to the engine's registries, so
 * content can refer to them; it keeps no state itself.
 */
#include "toolkit/audio/register_audio.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sfx_instance.h"
#include "toolkit/audio/sound_patch.h"

namespace Ovix::MoxaToolkit {

void RegisterAudioTypes() {
  eng::RegisterComponent<AudioManager>();
  eng::RegisterComponent<SFXInstance>();
  eng::AssetRegistry::Register<SoundPatch>();
}

}  // namespace Ovix::MoxaToolkit

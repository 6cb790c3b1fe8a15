#pragma once

namespace Ovix::MoxaToolkit {

// Component and asset types of the audio services, for the loaders.
void RegisterAudioTypes();

}  // namespace Ovix::MoxaToolkit

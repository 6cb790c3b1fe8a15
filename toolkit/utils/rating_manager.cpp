#include "toolkit/utils/rating_manager.h"

#include "engine/core/debug.h"
#include "engine/platform/platform.h"

namespace Ovix::MoxaToolkit {

bool RatingManager::OpenRating() {
  const eng::RuntimePlatform running = eng::Platform::platform();
  if (const RatingConf* c = conf.get()) {
    for (const auto& entry : c->platformsConf) {
      if (entry.platform != running) continue;
      // The result of the system call is not ours to report: the link was handed over.
      eng::Platform::OpenURL(entry.ratingUrl);
      return true;
    }
  }
  eng::Debug::LogError("OpenRating called but no conf defined for current platform.", this);
  return false;
}

void RatingManager::TryOpenRating() {
  RatingManager* instance = Instance();
  if (!instance) {
    eng::Debug::LogError("TryOpenRating but there is not RatingManager instance in the scene.");
    return;
  }
  instance->OpenRating();
}

}  // namespace Ovix::MoxaToolkit

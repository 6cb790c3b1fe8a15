/*
 * Passes frame and application events on to the registered saved-data controllers. A frame end
 * hands changes over without waiting for the disk, while pause, loss of focus and quit flush each
 * live controller in turn.
 */
#include "toolkit/inventory/saved_data_flush_system.h"

#include <algorithm>

#include "toolkit/inventory/saved_data_controller_base.h"

namespace Ovix::MoxaToolkit::Inventory {

// Does not look for duplicates; the controller's registered_ flag prevents a second entry.
void SavedDataFlushSystem::Add(SavedDataControllerBase* controller) { controllers_.emplace_back(controller); }

void SavedDataFlushSystem::EndFrame(eng::World&) {
  bool dead = false;
  // By index: a listener may bring a new controller in while this runs.
  for (size_t i = 0; i < controllers_.size(); ++i) {
    if (SavedDataControllerBase* p = controllers_[i].get())
      p->OnFrameEnd();
    else
      dead = true;
  }
  // Erased only after the loop, so no index shifts while controllers are being visited.
  if (dead) std::erase_if(controllers_, [](const auto& c) { return !c.get(); });
}

void SavedDataFlushSystem::ApplicationPause(eng::World&, bool paused) {
  if (paused) FlushAll();
}

void SavedDataFlushSystem::ApplicationFocus(eng::World&, bool focused) {
  if (!focused) FlushAll();
}

void SavedDataFlushSystem::ApplicationQuit(eng::World&) { FlushAll(); }

void SavedDataFlushSystem::FlushAll() {
  for (size_t i = 0; i < controllers_.size(); ++i)
    if (SavedDataControllerBase* p = controllers_[i].get()) p->Flush();
}

}  // namespace Ovix::MoxaToolkit::Inventory

#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"

namespace Ovix::MoxaToolkit::Inventory {

class SavedDataControllerBase;

// Hands the saved-data controllers' changes of a frame to their writers at the frame's end,
// and waits for the files when the application pauses, loses focus or quits.
class SavedDataFlushSystem : public eng::WorldSystem {
 public:
  // Late: after every other system's end of frame.
  int Order() const override { return 1000; }
  void Add(SavedDataControllerBase* controller);

  void EndFrame(eng::World&) override;
  void ApplicationPause(eng::World&, bool paused) override;
  void ApplicationFocus(eng::World&, bool focused) override;
  void ApplicationQuit(eng::World&) override;

 private:
  void FlushAll();
  std::vector<eng::ObjectRef<SavedDataControllerBase>> controllers_;
};

}  // namespace Ovix::MoxaToolkit::Inventory

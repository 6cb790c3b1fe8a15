/*
 * Hides the object once; done_ lets later activations leave it visible.
 */
#include "toolkit/utils/disable_on_start.h"

#include "engine/core/game_object.h"

namespace Ovix::MoxaToolkit {

void DisableOnStart::OnEnable() {
  if (done_) return;
  done_ = true;
  gameObject().SetActive(false);
}

}  // namespace Ovix::MoxaToolkit

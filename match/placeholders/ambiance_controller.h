#pragma once
#include <cstdint>

#include "toolkit/utils/unique_instance.h"

// Placeholder: applies the visual theme of a level (records the request).
class AmbianceController : public Ovix::MoxaToolkit::UniqueInstance<AmbianceController> {
 public:
  int32_t levelIdx = -1;
  int applied = 0;

  void SetLevelIdx(int32_t idx, bool onFire = false, bool forceReload = true) {
    (void)onFire;
    (void)forceReload;
    levelIdx = idx;
    ++applied;
  }
};

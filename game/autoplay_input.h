#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/math/types.h"

// The bot of --autoplay: presses, holds and releases like a player, over and over. Made up per
// frame, so a run of any length costs the same memory.
class AutoplayInput final : public eng::IInputSource {
 public:
  static constexpr int64_t kCycle = 120;  // frames from one press to the next
  static constexpr int64_t kPressAt = 10;
  static constexpr int64_t kReleaseAt = 55;

  // frames: the cycles starting before it play (< 0: for ever); at: where the finger goes, in pixels.
  AutoplayInput(int64_t frames, eng::Vector2 at) : frames_(frames), at_(at) {}

  void Events(int64_t frame, std::vector<eng::InputEvent>& out) override;
  bool Done(int64_t frame) const override;

 private:
  int64_t frames_;
  eng::Vector2 at_;
};

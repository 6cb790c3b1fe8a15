#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/math/types.h"

// The bot's finger: what the bot decides in one frame reaches the input system at the start of
// the next, as a touch on the screen would. One finger, pixel positions, bottom-left origin.
class AutoplayInput final : public eng::IInputSource {
 public:
  AutoplayInput() { pending_.reserve(8); }

  void Press(eng::Vector2 at);
  void Move(eng::Vector2 to);
  void Release();
  bool down() const { return down_; }
  eng::Vector2 position() const { return at_; }

  void Events(int64_t frame, std::vector<eng::InputEvent>& out) override;
  bool Done(int64_t) const override { return false; }

 private:
  std::vector<eng::InputEvent> pending_;
  bool down_ = false;
  eng::Vector2 at_{0, 0};
};

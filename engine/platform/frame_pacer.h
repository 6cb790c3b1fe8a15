#pragma once
#include <chrono>

namespace eng {

// Holds the main loop to a frame rate where vsync does not (no display, a compositor that
// ignores the swap interval): sleeps until the next frame's deadline instead of spinning.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps out the rest of the current frame at `fps` frames per second; fps <= 0 runs uncapped.
  void Wait(int fps);

  // The pure part of Wait: the deadline to sleep until, given the time now. Advances the
  // schedule by one frame period; the first call, a change of rate, or a loop that fell more
  // than a frame behind restarts the schedule from now instead of racing to catch up.
  Clock::time_point NextDeadline(Clock::time_point now, int fps);

 private:
  Clock::time_point deadline_{};
  int fps_ = 0;
};

}  // namespace eng

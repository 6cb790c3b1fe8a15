#include "engine/platform/frame_pacer.h"

#include <thread>

namespace eng {

namespace {
// The OS may wake a sleeper late by its timer slack and scheduling; the last stretch yields
// instead, which is short enough to cost next to nothing.
constexpr auto kPreciseFinish = std::chrono::microseconds(700);
}  // namespace

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, int fps) {
  if (fps <= 0) {
    fps_ = 0;
    return now;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  if (fps != fps_ || now > deadline_ + 2 * period) {
    // A new rate, the first frame, or a frame that ended more than a whole frame past its
    // deadline: the schedule starts over from this frame.
    fps_ = fps;
    deadline_ = now;
    return now;
  }
  deadline_ += period;
  return deadline_ > now ? deadline_ : now;
}

void FramePacer::Wait(int fps) {
  const auto now = Clock::now();
  const auto deadline = NextDeadline(now, fps);
  if (deadline <= now) return;
  if (deadline - now > kPreciseFinish) std::this_thread::sleep_until(deadline - kPreciseFinish);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace eng

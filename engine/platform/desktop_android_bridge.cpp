#include "engine/platform/desktop_android_bridge.h"

#include <algorithm>

namespace eng {

namespace {
// Rumble strength of the device's default amplitude (-1).
constexpr float kDefaultStrength = 0.6f;
}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge(std::shared_ptr<RumbleDevice> rumble, Device device)
    : EmulatedAndroidBridge(std::move(device)), rumble_(std::move(rumble)) {}

void DesktopAndroidBridge::OnVibrate(const Pattern& p) {
  // A rumble motor plays one level for one span: play the pattern once, from its first "on"
  // segment to the end of its last one, at its strongest level. Repeating patterns are not looped, so a
  // forgotten cancel() cannot leave a controller buzzing.
  int64_t t = 0, first = -1, last = 0;
  float strength = 0;
  for (size_t i = 0; i < p.timings.size(); ++i) {
    const int32_t a = p.amplitudes[i];
    if (a != 0 && p.timings[i] > 0) {
      if (first < 0) first = t;
      last = t + p.timings[i];
      strength = std::max(strength, a < 0 ? kDefaultStrength : a / 255.0f);
    }
    t += p.timings[i];
  }
  const int64_t span = first < 0 ? 0 : last - first;
  if (span > 0 && strength > 0) rumble_->Play(strength, static_cast<uint32_t>(std::min<int64_t>(span, 60'000)));
}

}  // namespace eng

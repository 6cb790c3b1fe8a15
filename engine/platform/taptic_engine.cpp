/*
 * Plays haptic feedback as rumble pulses: the argument of a call picks a fixed strength and length
 * from a table for the shared rumble device.
 */
#include "engine/platform/taptic_engine.h"

#include "engine/platform/rumble_device.h"

namespace eng {

namespace {
struct Pulse {
  float strength;
  uint32_t ms;
};
// Success is light and short, an error long and strong; impacts scale with their style.
constexpr Pulse kNotification[] = {{0.4f, 40}, {0.6f, 70}, {1.0f, 110}};
constexpr Pulse kImpact[] = {{0.3f, 20}, {0.6f, 30}, {1.0f, 45}};
constexpr Pulse kSelection = {0.2f, 10};
}  // namespace

// The device must not be null; missing hardware is reported through available() instead.
DesktopTapticEngine::DesktopTapticEngine(std::shared_ptr<RumbleDevice> rumble) : rumble_(std::move(rumble)) {}

void DesktopTapticEngine::_moxaTapticNotification(int type) {
  // The type is the table index: 2 plays strength 1.0 for 110 ms, while -1 or 3 plays nothing.
  if (type >= 0 && type < 3) rumble_->Play(kNotification[type].strength, kNotification[type].ms);
}

void DesktopTapticEngine::_moxaTapticImpact(int style) {
  if (style >= 0 && style < 3) rumble_->Play(kImpact[style].strength, kImpact[style].ms);
}

void DesktopTapticEngine::_moxaTapticSelection() { rumble_->Play(kSelection.strength, kSelection.ms); }

bool DesktopTapticEngine::_moxaTapticIsSupport() { return rumble_->available(); }

}  // namespace eng

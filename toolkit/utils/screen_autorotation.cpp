/*
 * Applies the device's rotation setting again on each gain of focus, so a change made while the
 * user was in another application takes effect on return.
 */
#include "toolkit/utils/screen_autorotation.h"

#include "engine/platform/android_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"

namespace Ovix::MoxaToolkit {

void ScreenAutorotation::OnApplicationFocus(bool focused) {
  if (focused) Apply();
}

void ScreenAutorotation::Apply() {
  const auto value = eng::ReadAndroidSystemSetting(eng::Platform::androidBridge(), "accelerometer_rotation");
  // Rotation is allowed only for a value of exactly 1; a missing value or any other number forbids
  // it.
  const bool on = value && *value == 1;
  eng::Screen::set_autorotateToPortrait(on);
  eng::Screen::set_autorotateToPortraitUpsideDown(on);
  eng::Screen::set_autorotateToLandscapeLeft(on);
  eng::Screen::set_autorotateToLandscapeRight(on);
  eng::Screen::set_orientation(eng::ScreenOrientation::AutoRotation);
}

}  // namespace Ovix::MoxaToolkit

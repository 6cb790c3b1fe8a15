/*
 * Checks that an installed engine receives the calls made through Platform::tapticEngine, and that
 * the desktop engine copes with having no rumble.
 */
#include "engine/platform/taptic_engine.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_services.h"

namespace eng {
namespace {

TEST(TapticEngine, RecordingEngineRecordsEveryCallInOrder) {
  World world;
  // Built with supported = false, so the answer below comes from the recorder; rec reads the calls
  // that t makes through the interface.
  auto& rec = PlatformServices::Of(world).InstallTapticEngine<RecordingTapticEngine>(false);
  ITapticEngine& t = Platform::tapticEngine();
  EXPECT_FALSE(t._moxaTapticIsSupport());
  t._moxaTapticNotification(2);
  t._moxaTapticImpact(0);
  t._moxaTapticSelection();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"IsSupport()", "Notification(2)", "Impact(0)", "Selection()"}));
}

TEST(TapticEngine, DesktopEngineWithoutRumbleIsUnsupportedAndSilent) {
  World world;  // headless: no rumble device is opened
  ITapticEngine& t = Platform::tapticEngine();
  EXPECT_NE(dynamic_cast<DesktopTapticEngine*>(&t), nullptr);
  EXPECT_FALSE(t._moxaTapticIsSupport());
  // Nothing is asserted in the loop: it passes if the calls return.
  for (int v : {-1, 0, 1, 2, 3}) {  // out-of-range values are ignored as on a device
    t._moxaTapticNotification(v);
    t._moxaTapticImpact(v);
  }
  t._moxaTapticSelection();
}

}  // namespace
}  // namespace eng

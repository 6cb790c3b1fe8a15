/*
 * Checks which vibration requests reach the platform and in what form, with recording doubles in
 * place of Android and iOS. A test installs its double in the fixture's world, moves that world's
 * clock, calls the static vibration functions and then reads what the double recorded. Since those
 * functions take no world argument, the fixture's world is the link between the two sides: it
 * holds the settings, the time and the platform services. The double has to be installed before
 * the first request, and the log capture has to exist before the calls whose messages are counted.
 */
#include "toolkit/vibration/vibration_manager.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/platform/taptic_engine.h"
#include "toolkit/vibration/android_vibration_manager.h"

namespace {

using Ovix::MoxaToolkit::Vibration::AndroidVibrationManager;
using Ovix::MoxaToolkit::Vibration::VibrationManager;
using Type = VibrationManager::VibrationType;

// GoogleTest builds a new fixture for each test, so settings, rate limit and cached platform
// answers start afresh with the new world.
class VibrationTest : public ::testing::Test {
 protected:
  // The switch is static and would outlive the world, so TearDown turns it back on for tests that
  // follow in the same process.
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  // The emulated device differs between tests in its SDK level alone.
  eng::RecordingAndroidBridge& Bridge(int32_t sdk = 33) {
    eng::EmulatedAndroidDevice d;
    d.sdkInt = sdk;
    return eng::PlatformServices::Of(world).InstallAndroidBridge<eng::RecordingAndroidBridge>(d);
  }
  // Time moves by hand, so a delay is exact and does not depend on how fast the test runs.
  void Wait(float seconds) { world.Tick(seconds); }
  eng::World world;
};

TEST_F(VibrationTest, EqualOrWeakerRequestsInsideTheDelayAreDroppedAndStrongerOnesPass) {
  auto& bridge = Bridge();
  eng::LogCapture log;
  VibrationManager::settings().LogEnabled = true;
  // Requests fall at 1.00 (SMALL), 1.03 (SMALL, then BIG), 1.06 (MEDIUM) and 1.12 (MEDIUM). The
  // last comes 0.09 after BIG, beyond the 0.05 delay, so three of the five pass.
  Wait(1.0f);
  VibrationManager::Vibrate(Type::SMALL);
  Wait(0.03f);
  VibrationManager::Vibrate(Type::SMALL);  // too soon, not stronger
  EXPECT_TRUE(log.Contains("Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.03"));
  VibrationManager::Vibrate(Type::BIG);  // stronger: passes at once
  Wait(0.03f);
  VibrationManager::Vibrate(Type::MEDIUM);  // weaker than BIG and too soon
  Wait(0.06f);
  VibrationManager::Vibrate(Type::MEDIUM);  // delay done

  ASSERT_EQ(bridge.vibrations().size(), 3u);
  EXPECT_EQ(bridge.vibrations()[0].timings.back(), 25);
  EXPECT_EQ(bridge.vibrations()[0].amplitudes.back(), 64);
  EXPECT_EQ(bridge.vibrations()[1].timings.back(), 300);
  EXPECT_EQ(bridge.vibrations()[2].timings.back(), 100);
  // The trailing space matters: the messages about dropped requests begin with "Vibration" and are
  // not counted.
  EXPECT_EQ(log.CountContaining("Vibrate "), 3);
}

TEST_F(VibrationTest, DisabledMakesNoPlatformCall) {
  auto& bridge = Bridge();
  eng::LogCapture log;
  VibrationManager::settings().LogEnabled = true;
  VibrationManager::SetEnabled(false);
  VibrationManager::Vibrate(Type::BIG);
  EXPECT_TRUE(bridge.calls().empty());
  EXPECT_TRUE(log.Contains("Vibration disabled"));
}

// A race vibrates at every landing and hit: the decisions stay out of the log unless asked for.
TEST_F(VibrationTest, DecisionsAreNotLoggedByDefault) {
  auto& bridge = Bridge();
  eng::LogCapture log;
  Wait(1.0f);
  VibrationManager::Vibrate(Type::SMALL);
  // Dropped by the rate limit, as no time has passed; with the disabled BIG below, all three
  // outcomes are covered.
  VibrationManager::Vibrate(Type::SMALL);
  VibrationManager::SetEnabled(false);
  VibrationManager::Vibrate(Type::BIG);
  EXPECT_EQ(bridge.vibrations().size(), 1u);
  EXPECT_EQ(log.Count(eng::LogType::Log), 0);
}

TEST_F(VibrationTest, OldDevicesGetTheLongCallWithoutAmplitudeAndCapabilitiesAreAskedOnce) {
  // 25 is the last SDK level without Android's VibrationEffect class, so the plain call with a
  // length has to be used.
  auto& bridge = Bridge(25);
  Wait(1.0f);
  VibrationManager::Vibrate(Type::MEDIUM);
  EXPECT_EQ(bridge.CountCalls("createOneShot"), 0);
  ASSERT_EQ(bridge.vibrations().size(), 1u);
  EXPECT_EQ(bridge.vibrations()[0].timings.back(), 100);
  EXPECT_FALSE(AndroidVibrationManager::HasAmplituideControl());  // no such method below 26
  EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
  EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
  EXPECT_EQ(bridge.CountCalls("SDK_INT"), 1);
  // Asked live before each vibration (a desktop's motor is a gamepad that comes and goes), and
  // once more for HasVibrator(), which then keeps its answer.
  EXPECT_EQ(bridge.CountCalls("hasVibrator"), 2);
  EXPECT_EQ(bridge.CountCalls("getSystemService"), 1);
}

TEST_F(VibrationTest, EffectsAreReleasedAndTheDefaultAmplitudeIsReadOnce) {
  auto& bridge = Bridge(30);
  AndroidVibrationManager::CreateOneShot(40);
  AndroidVibrationManager::CreateOneShot(50);
  // Timings and amplitudes pair up by index: 10 ms at 255, 20 ms of silence, 10 ms at 128. A
  // repeat of -1 plays it once.
  AndroidVibrationManager::CreateWaveform({0, 10, 20, 10}, {0, 255, 0, 128}, -1);
  EXPECT_EQ(bridge.CountCalls("DEFAULT_AMPLITUDE"), 1);
  ASSERT_EQ(bridge.vibrations().size(), 3u);
  EXPECT_EQ(bridge.vibrations()[2].amplitudes, (std::vector<int32_t>{0, 255, 0, 128}));
  // Only the activity and its vibrator stay alive on the Java side.
  EXPECT_EQ(bridge.liveObjects(), 2u);
  AndroidVibrationManager::Cancel();
  EXPECT_EQ(bridge.cancels(), 1);
}

TEST_F(VibrationTest, OnIosTheStrengthsBecomeImpacts) {
  eng::PlatformConfig cfg;
  cfg.runtimePlatform = eng::RuntimePlatform::IPhonePlayer;
  eng::PlatformServices::Of(world).Configure(cfg);
  auto& taptic = eng::PlatformServices::Of(world).InstallTapticEngine<eng::RecordingTapticEngine>();
  Wait(1.0f);
  VibrationManager::Vibrate(Type::SMALL);
  // No time passes after SMALL, so this also shows that a stronger request skips the delay on iOS.
  VibrationManager::Vibrate(Type::BIG);
  EXPECT_EQ(taptic.calls, (std::vector<std::string>{"Impact(0)", "Impact(2)"}));
}

}  // namespace

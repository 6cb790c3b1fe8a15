/*
 * Checks the calls made through an Android bridge, both on a recording bridge with an emulated
 * device and on the one a World provides. VibratorClient stands in for a real caller: its
 * constructor makes three bridge calls, and OneShot then chooses the vibrate call by SDK level.
 * The tests compare the recorded call texts, the vibrations that result and the number of live
 * handles.
 */
#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

EmulatedAndroidDevice Device(int32_t sdk, bool hasVibrator = true) {
  EmulatedAndroidDevice d;
  d.sdkInt = sdk;
  d.hasVibrator = hasVibrator;
  return d;
}

// The vibrator back end's sequence of bridge calls: the activity, its vibrator service, the
// SDK level once, then one pulse (the old long call below 26, a one-shot effect from 26).
struct VibratorClient {
  // Held by reference, so the bridge must outlive the client.
  IAndroidBridge& bridge;
  AndroidObject vibrator;
  int32_t sdk = -1;

  explicit VibratorClient(IAndroidBridge& b) : bridge(b) {
    auto activity = AndroidAs<AndroidObject>(bridge.GetStatic(android::kPlayerClass, "currentActivity"));
    // value() throws if no handle comes back. A device without a vibrator must therefore still
    // supply the service object, which a later test relies on.
    vibrator = AndroidAs<AndroidObject>(bridge.Call(*activity, "getSystemService", {std::string("vibrator")})).value();
    sdk = AndroidAs<int32_t>(bridge.GetStatic(android::kBuildVersionClass, "SDK_INT")).value_or(-1);
  }
  // The parameter types matter: ms becomes a Java long and amplitude an int inside the braces, and
  // that picks the overload.
  void OneShot(int64_t ms, int32_t amplitude) {
    if (sdk < 26) {
      bridge.Call(vibrator, "vibrate", {ms});
      return;
    }
    auto effect =
        AndroidAs<AndroidObject>(bridge.CallStatic(android::kVibrationEffectClass, "createOneShot", {ms, amplitude}));
    // On failure this leaves OneShot only; the calling test carries on with its own checks.
    ASSERT_TRUE(effect);
    bridge.Call(vibrator, "vibrate", {*effect});
    // Has to follow vibrate, which takes the handle as its argument.
    bridge.Release(*effect);
  }
};

TEST(AndroidBridge, BelowSdk26AOneShotIsTheOldCallWithoutAmplitude) {
  RecordingAndroidBridge bridge(Device(25));
  VibratorClient client(bridge);
  client.OneShot(25, 64);
  EXPECT_EQ(bridge.CallTexts(), (Calls{"org.downslide.engine.GameActivity.currentActivity",
                                       "android.app.Activity#getSystemService(\"vibrator\")",
                                       "android.os.Build$VERSION.SDK_INT", "android.os.Vibrator#vibrate(25L)"}));
  ASSERT_EQ(bridge.vibrations().size(), 1u);
  // A single pulse is recorded as a wait of 0 ms followed by 25 ms on.
  EXPECT_EQ(bridge.vibrations()[0].timings, (std::vector<int64_t>{0, 25}));
  EXPECT_EQ(bridge.vibrations()[0].amplitudes, (std::vector<int32_t>{0, -1}));  // device default

  // The newer API is absent on this device.
  EXPECT_FALSE(bridge.GetStatic(android::kVibrationEffectClass, "DEFAULT_AMPLITUDE"));
  EXPECT_FALSE(bridge.CallStatic(android::kVibrationEffectClass, "createOneShot", {int64_t{25}, int32_t{64}}));
  EXPECT_FALSE(bridge.Call(client.vibrator, "hasAmplitudeControl"));
  // The same handle still answers an old method, so the failure just above comes from the API
  // level and not from the vibrator object.
  EXPECT_EQ(AndroidAs<bool>(bridge.Call(client.vibrator, "hasVibrator")), true);
}

TEST(AndroidBridge, FromSdk26AOneShotIsAVibrationEffectWithItsAmplitude) {
  RecordingAndroidBridge bridge(Device(26));
  VibratorClient client(bridge);
  client.OneShot(300, -1);
  client.OneShot(100, 128);
  EXPECT_EQ(bridge.CountCalls("createOneShot"), 2);
  // Calls 0 to 2 come from the client's constructor, so the first effect is call 3 and the vibrate
  // that uses it is call 4.
  EXPECT_EQ(bridge.CallTexts()[3], "android.os.VibrationEffect.createOneShot(300L, -1)");
  // The first 29 characters end with the @ sign, which leaves the handle's number out of the
  // comparison.
  EXPECT_EQ(bridge.calls()[4].Text().substr(0, 29), "android.os.Vibrator#vibrate(@");
  ASSERT_EQ(bridge.vibrations().size(), 2u);
  EXPECT_EQ(bridge.vibrations()[1].timings, (std::vector<int64_t>{0, 100}));
  EXPECT_EQ(bridge.vibrations()[1].amplitudes, (std::vector<int32_t>{0, 128}));
  EXPECT_EQ(AndroidAs<int32_t>(bridge.GetStatic(android::kVibrationEffectClass, "DEFAULT_AMPLITUDE")), -1);
  EXPECT_EQ(AndroidAs<bool>(bridge.Call(client.vibrator, "hasAmplitudeControl")), true);
  bridge.Call(client.vibrator, "cancel");
  EXPECT_EQ(bridge.cancels(), 1);
}

TEST(AndroidBridge, CallsFailLikeTheJavaRuntime) {
  RecordingAndroidBridge bridge(Device(30));
  VibratorClient client(bridge);
  // Counted after the client is built, so the handles it holds appear in both totals.
  const size_t before = bridge.liveObjects();
  struct Bad {
    std::optional<AndroidValue> result;
    // Printed when a check fails; the loop tests that each call failed, not which exception it
    // raised.
    const char* error;
  };
  // The rows run in order as the array is initialised, so lastError() afterwards belongs to the
  // last one, the missing field. The amplitudes 0 and 256 lie just outside the range 1 to 255, and
  // repeat index 2 lies just past a pattern of two timings.
  const Bad cases[] = {
      // vibrate(int) does not exist: milliseconds are a long
      {bridge.Call(client.vibrator, "vibrate", {int32_t{25}}), "NoSuchMethodError"},
      {bridge.CallStatic(android::kVibrationEffectClass, "createOneShot", {int64_t{0}, int32_t{64}}),
       "IllegalArgumentException"},
      {bridge.CallStatic(android::kVibrationEffectClass, "createOneShot", {int64_t{25}, int32_t{0}}),
       "IllegalArgumentException"},
      {bridge.CallStatic(android::kVibrationEffectClass, "createOneShot", {int64_t{25}, int32_t{256}}),
       "IllegalArgumentException"},
      {bridge.CallStatic(android::kVibrationEffectClass, "createWaveform", {std::vector<int64_t>{0, 10}, int32_t{2}}),
       "ArrayIndexOutOfBoundsException"},
      {bridge.Call(AndroidObject{}, "vibrate", {int64_t{25}}), "NullPointerException"},
      {bridge.GetStatic("android.os.Build$VERSION", "SDK"), "NoSuchFieldError"},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.result) << c.error;
  EXPECT_NE(bridge.lastError().find("NoSuchFieldError"), std::string::npos);
  EXPECT_TRUE(bridge.vibrations().empty());
  EXPECT_EQ(bridge.liveObjects(), before);  // failed calls create nothing

  // An unknown service name is null, not a failure.
  auto activity = AndroidAs<AndroidObject>(bridge.GetStatic(android::kPlayerClass, "currentActivity"));
  auto none = AndroidAs<AndroidObject>(bridge.Call(*activity, "getSystemService", {std::string("telepathy")}));
  // The optional is filled because the call succeeded; the handle inside it is the null one.
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(AndroidBridge, WaveformsAndTheOldPatternCall) {
  RecordingAndroidBridge bridge(Device(26));
  VibratorClient client(bridge);
  // The final -1 is the repeat index and means the pattern plays once. Timings and amplitudes pair
  // up by position: 50 ms at 200, a 30 ms gap at 0, then 80 ms at 90.
  auto effect = AndroidAs<AndroidObject>(
      bridge.CallStatic(android::kVibrationEffectClass, "createWaveform",
                        {std::vector<int64_t>{0, 50, 30, 80}, std::vector<int32_t>{0, 200, 0, 90}, int32_t{-1}}));
  ASSERT_TRUE(effect);
  EXPECT_TRUE(bridge.Call(client.vibrator, "vibrate", {*effect}));
  EXPECT_TRUE(bridge.Call(client.vibrator, "vibrate", {std::vector<int64_t>{10, 20}, int32_t{-1}}));
  ASSERT_EQ(bridge.vibrations().size(), 2u);
  EXPECT_EQ(bridge.vibrations()[0].amplitudes, (std::vector<int32_t>{0, 200, 0, 90}));
  // The old call passes no amplitudes, so the 10 ms wait is recorded as 0 and the 20 ms pulse as
  // -1, the device default.
  EXPECT_EQ(bridge.vibrations()[1].amplitudes, (std::vector<int32_t>{0, -1}));
}

TEST(AndroidBridge, WithoutAVibratorCallsSucceedAndNothingVibrates) {
  RecordingAndroidBridge bridge(Device(30, false));
  VibratorClient client(bridge);
  // Comparing with false also demands that the call succeeded, because an empty optional does not
  // equal false.
  EXPECT_EQ(AndroidAs<bool>(bridge.Call(client.vibrator, "hasVibrator")), false);
  EXPECT_EQ(AndroidAs<bool>(bridge.Call(client.vibrator, "hasAmplitudeControl")), false);
  client.OneShot(25, 64);
  // The call is recorded although no vibration follows, which tells a silent device from a call
  // that was not made.
  EXPECT_EQ(bridge.CountCalls("vibrate"), 1);
  EXPECT_TRUE(bridge.vibrations().empty());
}

TEST(AndroidBridge, SystemSettingReadThroughTheContentResolver) {
  RecordingAndroidBridge bridge;
  bridge.device().systemSettings["accelerometer_rotation"] = 1;
  EXPECT_EQ(ReadAndroidSystemSetting(bridge, "accelerometer_rotation"), 1);
  // The resolver appears as @2 in the last call: it is the handle the second call returned, passed
  // on as the first argument.
  EXPECT_EQ(bridge.CallTexts(),
            (Calls{"org.downslide.engine.GameActivity.currentActivity", "android.app.Activity#getContentResolver()",
                   "android.provider.Settings$System.getInt(@2, \"accelerometer_rotation\")"}));
  EXPECT_EQ(bridge.liveObjects(), 0u);  // the helper releases what it obtained
  // The failure comes at the last step, after the activity and resolver were obtained, and still
  // ends as an empty result.
  EXPECT_FALSE(ReadAndroidSystemSetting(bridge, "no_such_setting"));
  EXPECT_NE(bridge.lastError().find("SettingNotFoundException"), std::string::npos);
}

TEST(AndroidBridge, DesktopRuntimeReportsTheConfiguredSettingAndSdk) {
  World world;
  PlatformConfig config;
  config.accelerometerRotation = 1;
  config.androidSdkInt = 24;
  PlatformServices::Of(world).Configure(config);
  // androidBridge() takes no world argument, yet its answers must reflect what was configured on
  // this one.
  EXPECT_EQ(ReadAndroidSystemSetting(Platform::androidBridge(), "accelerometer_rotation"), 1);
  EXPECT_EQ(AndroidAs<int32_t>(Platform::androidBridge().GetStatic(android::kBuildVersionClass, "SDK_INT")), 24);
}

TEST(AndroidBridge, HeadlessDesktopRuntimeHasNoVibratorAndVibratesSilently) {
  World world;
  IAndroidBridge& bridge = Platform::androidBridge();
  VibratorClient client(bridge);
  // Configure is not called here, so the SDK level of 33 and the rotation setting of 0 below are
  // defaults.
  EXPECT_EQ(client.sdk, 33);
  EXPECT_EQ(ReadAndroidSystemSetting(bridge, "accelerometer_rotation"), 0);  // default: no auto-rotation
  EXPECT_EQ(AndroidAs<bool>(bridge.Call(client.vibrator, "hasVibrator")), false);
  // At SDK 33 this takes the effect path, so the assertion inside OneShot also proves that the
  // effect was created without a vibrator.
  client.OneShot(25, 64);  // accepted, does nothing
  EXPECT_TRUE(bridge.Call(client.vibrator, "cancel"));
}

TEST(AndroidBridge, TestsCanSwapTheBridgeOfAWorld) {
  World world;
  auto& rec = PlatformServices::Of(world).InstallAndroidBridge<RecordingAndroidBridge>();
  // The result is ignored; what counts is that a call made through Platform lands in the installed
  // recorder.
  Platform::androidBridge().GetStatic(android::kBuildVersionClass, "SDK_INT");
  EXPECT_EQ(rec.CallTexts(), (Calls{"android.os.Build$VERSION.SDK_INT"}));
}

}  // namespace
}  // namespace eng

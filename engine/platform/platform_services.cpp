/*
 * Holds one world's back ends, building each on first request and keeping it until it is replaced.
 * Of copies the headless flag and the environment settings once, and the getters read them while
 * building, so a later Configure does not reach a back end that already exists. The default
 * Android bridge and taptic engine share one rumble device.
 */
#include "engine/platform/platform_services.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/rumble_device.h"

namespace eng {

PlatformServices::PlatformServices() = default;
PlatformServices::~PlatformServices() = default;

PlatformServices& PlatformServices::Of(World& world) {
  auto& s = world.Service<PlatformServices>();
  if (!s.initialised_) {
    s.initialised_ = true;
    s.headless_ = world.config().headless;
    s.config_ = PlatformConfig::FromEnvironment();
  }
  return s;
}

PlatformServices& PlatformServices::Get() { return Of(World::Get()); }

void PlatformServices::Configure(const PlatformConfig& config) {
  config_ = config;
  // Dropping the cached detection makes the next query without a configured language detect again.
  detectedLanguage_.reset();
}

std::shared_ptr<RumbleDevice> PlatformServices::rumble() {
  // A headless world passes false here, so its device never starts SDL or looks for hardware.
  if (!rumble_) rumble_ = std::make_shared<RumbleDevice>(!headless_);
  return rumble_;
}

IClock& PlatformServices::clock() {
  if (!clock_) clock_ = std::make_unique<SystemClock>();
  return *clock_;
}

IUrlOpener& PlatformServices::urlOpener() {
  if (!urlOpener_) {
    if (headless_)
      urlOpener_ = std::make_unique<HeadlessUrlOpener>();
    else
      urlOpener_ = std::make_unique<SdlUrlOpener>();
  }
  return *urlOpener_;
}

IAndroidBridge& PlatformServices::androidBridge() {
  if (!androidBridge_) {
    EmulatedAndroidBridge::Device device;
    device.sdkInt = config_.androidSdkInt;
    device.systemSettings["accelerometer_rotation"] = config_.accelerometerRotation;
    androidBridge_ = std::make_unique<DesktopAndroidBridge>(rumble(), std::move(device));
  }
  return *androidBridge_;
}

ITapticEngine& PlatformServices::tapticEngine() {
  if (!taptic_) taptic_ = std::make_unique<DesktopTapticEngine>(rumble());
  return *taptic_;
}

SystemLanguage PlatformServices::systemLanguage() {
  // The override is checked on each call, ahead of the cache, so SDL and the environment are
  // consulted only when no language is configured.
  if (config_.language) return *config_.language;
  if (!detectedLanguage_)
    detectedLanguage_ = DetectSystemLanguage(SdlPreferredLocales(),
                                             [](const char* n) { return static_cast<const char*>(std::getenv(n)); });
  return *detectedLanguage_;
}

RuntimePlatform PlatformServices::runtimePlatform() const {
  return config_.runtimePlatform.value_or(CompiledRuntimePlatform());
}

}  // namespace eng

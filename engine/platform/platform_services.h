#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/android_bridge.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/taptic_engine.h"
#include "engine/platform/url_opener.h"

namespace eng {

class World;
class RumbleDevice;

// The platform back ends of one world. Each is created on first use: desktop ones for a
// windowed world, inert ones for a headless world (no browser, no rumble). Tests swap any of
// them for a recording or manual one with the Install* helpers.
class PlatformServices {
 public:
  PlatformServices();
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // The world's services; the environment is read once, at the world's first use.
  static PlatformServices& Of(World& world);
  static PlatformServices& Get();  // of the current world

  // Settings for back ends created from now on (call before the first platform query).
  void Configure(const PlatformConfig& config);
  const PlatformConfig& config() const { return config_; }

  IClock& clock();
  IUrlOpener& urlOpener();
  IAndroidBridge& androidBridge();
  ITapticEngine& tapticEngine();

  void SetClock(std::unique_ptr<IClock> c) { clock_ = std::move(c); }
  void SetUrlOpener(std::unique_ptr<IUrlOpener> o) { urlOpener_ = std::move(o); }
  void SetAndroidBridge(std::unique_ptr<IAndroidBridge> b) { androidBridge_ = std::move(b); }
  void SetTapticEngine(std::unique_ptr<ITapticEngine> t) { taptic_ = std::move(t); }

  template <class T, class... A>
  T& InstallClock(A&&... a) {
    return Install<T>(clock_, std::forward<A>(a)...);
  }
  template <class T, class... A>
  T& InstallUrlOpener(A&&... a) {
    return Install<T>(urlOpener_, std::forward<A>(a)...);
  }
  template <class T, class... A>
  T& InstallAndroidBridge(A&&... a) {
    return Install<T>(androidBridge_, std::forward<A>(a)...);
  }
  template <class T, class... A>
  T& InstallTapticEngine(A&&... a) {
    return Install<T>(taptic_, std::forward<A>(a)...);
  }

  // The configured language, else the device's (detected once per world).
  SystemLanguage systemLanguage();
  RuntimePlatform runtimePlatform() const;
  // The clipboard while SDL video is down.
  std::string& clipboardBuffer() { return clipboard_; }

 private:
  template <class T, class P, class... A>
  T& Install(std::unique_ptr<P>& slot, A&&... a) {
    auto p = std::make_unique<T>(std::forward<A>(a)...);
    T& r = *p;
    slot = std::move(p);
    return r;
  }
  std::shared_ptr<RumbleDevice> rumble();

  bool initialised_ = false;
  bool headless_ = true;
  PlatformConfig config_;
  std::unique_ptr<IClock> clock_;
  std::unique_ptr<IUrlOpener> urlOpener_;
  std::unique_ptr<IAndroidBridge> androidBridge_;
  std::unique_ptr<ITapticEngine> taptic_;
  std::shared_ptr<RumbleDevice> rumble_;
  std::optional<SystemLanguage> detectedLanguage_;
  std::string clipboard_;
};

}  // namespace eng

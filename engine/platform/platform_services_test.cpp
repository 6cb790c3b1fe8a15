/*
 * Checks environment parsing, the separation of services between worlds, the clipboard with and
 * without SDL video, and the screen state. Static calls act on the current world, so tests that
 * use them create a World first; a newer world takes over while it lives, and the older one is
 * current again afterwards. The clipboard tests depend on whether video is up, so the one that
 * starts it must also shut it down.
 */
#include "engine/platform/platform_services.h"

#include <map>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/screen.h"

namespace eng {
namespace {

EnvLookup Env(const std::map<std::string, std::string>& vars) {
  // The map is captured by copy because callers pass a temporary. The returned pointers point into
  // that copy and last as long as the lookup object.
  return [vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(PlatformConfig, ReadsTheEnvironment) {
  auto c = PlatformConfig::FromEnvironment(Env({{"DOWNSLIDE_LANGUAGE", "pt_BR"},
                                                {"DOWNSLIDE_PLATFORM", "Android"},
                                                {"DOWNSLIDE_ANDROID_SDK", "25"},
                                                {"DOWNSLIDE_ACCELEROMETER_ROTATION", "1"}}));
  EXPECT_EQ(c.language, SystemLanguage::Portuguese);
  EXPECT_EQ(c.runtimePlatform, RuntimePlatform::Android);
  EXPECT_EQ(c.androidSdkInt, 25);
  EXPECT_EQ(c.accelerometerRotation, 1);
  EXPECT_EQ(PlatformConfig::FromEnvironment(Env({{"DOWNSLIDE_LANGUAGE", "German"}})).language, SystemLanguage::German);
}

TEST(PlatformConfig, MalformedValuesWarnAndKeepTheDefaults) {
  LogCapture log;
  auto c = PlatformConfig::FromEnvironment(Env({{"DOWNSLIDE_LANGUAGE", "Klingon"},
                                                {"DOWNSLIDE_PLATFORM", "Amiga"},
                                                {"DOWNSLIDE_ANDROID_SDK", "26x"},
                                                {"DOWNSLIDE_ACCELEROMETER_ROTATION", ""}}));
  // Comparing with a default-constructed config keeps the test valid if the default numbers
  // change.
  PlatformConfig defaults;
  EXPECT_FALSE(c.language);
  EXPECT_FALSE(c.runtimePlatform);
  EXPECT_EQ(c.androidSdkInt, defaults.androidSdkInt);
  EXPECT_EQ(c.accelerometerRotation, defaults.accelerometerRotation);
  EXPECT_EQ(log.Count(LogType::Warning), 3);  // an empty variable counts as unset
  EXPECT_TRUE(log.Contains("DOWNSLIDE_LANGUAGE=\"Klingon\""));
  EXPECT_TRUE(log.Contains("DOWNSLIDE_PLATFORM=\"Amiga\""));
  EXPECT_TRUE(log.Contains("DOWNSLIDE_ANDROID_SDK=\"26x\""));
}

TEST(Platform, RuntimePlatformIsTheBuildsUnlessConfigured) {
  World world;
  // The world reads the real environment, so this expects DOWNSLIDE_PLATFORM to be unset or to
  // name the build's own platform.
  EXPECT_EQ(Platform::platform(), CompiledRuntimePlatform());
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(Platform::platform(), RuntimePlatform::LinuxPlayer);
#endif
  PlatformConfig c;
  c.runtimePlatform = RuntimePlatform::IPhonePlayer;
  // Configuring after the first query still works here, because the runtime platform is worked out
  // from the config on each call and not cached.
  PlatformServices::Of(world).Configure(c);
  EXPECT_EQ(Platform::platform(), RuntimePlatform::IPhonePlayer);
  EXPECT_TRUE(Platform::isMobilePlatform());
  // Round-trips the values 0 to 4, which are the five enumerators; the bound must grow with the
  // enum.
  for (int i = 0; i < 5; ++i) {
    auto p = static_cast<RuntimePlatform>(i);
    EXPECT_EQ(RuntimePlatformFromName(RuntimePlatformName(p)), p);
  }
}

TEST(Platform, ServicesBelongToTheirWorld) {
  World a;
  // The reference stays valid because the world's services own the opener and nothing installs
  // another over it.
  auto& recA = PlatformServices::Of(a).InstallUrlOpener<RecordingUrlOpener>();
  {
    World b;  // current while alive
    auto& recB = PlatformServices::Of(b).InstallUrlOpener<RecordingUrlOpener>();
    Platform::OpenURL("https://b.example/");
    EXPECT_EQ(recB.opened.size(), 1u);
  }
  Platform::OpenURL("https://a.example/");
  // Comparing the whole list also proves that the link opened while b was current did not reach
  // a's opener.
  EXPECT_EQ(recA.opened, std::vector<std::string>{"https://a.example/"});
}

TEST(Clipboard, HeadlessUsesAWorldBuffer) {
  // With video up, the calls below would go to the system clipboard and the buffer would go
  // untested.
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  World world;
  EXPECT_EQ(Platform::clipboard(), "");
  Platform::set_clipboard("seed 1234\nline two");
  EXPECT_EQ(Platform::clipboard(), "seed 1234\nline two");
  World other;  // another world has its own
  EXPECT_EQ(Platform::clipboard(), "");
}

TEST(Clipboard, GoesThroughSdlWhenVideoIsUp) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // offscreen driver under CTest
  {
    World world;
    Platform::set_clipboard("copied logs");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "copied logs");
    SDL_free(text);
    // This bypasses Platform, so the world's buffer still holds "copied logs"; reading the new
    // text proves that the getter asks SDL.
    SDL_SetClipboardText("from elsewhere");
    EXPECT_EQ(Platform::clipboard(), "from elsewhere");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Screen, HeadlessDefaultsAndGuardedSizes) {
  World world;
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::dpi(), 0.0f);
  Screen::SetSize(800, 600);
  Screen::SetSize(0, 0);  // a minimised window reports nothing useful
  // The height alone would be valid, but a size is taken or refused as a pair, so 800 by 600 must
  // survive both calls.
  Screen::SetSize(-5, 10);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  Screen::set_dpi(326);
  EXPECT_EQ(Screen::dpi(), 326.0f);
  Screen::set_orientation(ScreenOrientation::AutoRotation);
  Screen::set_autorotateToLandscapeLeft(false);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(Screen::autorotateToPortrait());
}

}  // namespace
}  // namespace eng

/*
 * Covers the link filter on its own, then Platform::OpenURL with a recording opener, and last
 * which opener a headless or windowed world gets by default.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_services.h"

namespace eng {
namespace {

TEST(UrlOpener, OnlyAbsoluteHttpLinksAreOpenable) {
  for (const char* ok : {"https://example.com", "http://example.com/path?q=1#top", "HTTPS://Example.com",
                         "https://user@example.com:8080/x", "http://[::1]/"})
    EXPECT_TRUE(IsOpenableUrl(ok)) << ok;
  for (const char* bad :
       {"", "example.com", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "market://details?id=x",
        "itms-apps://itunes", "https://", "https:///path", "https://:80/", "http:/example.com", "https://exa mple.com",
        "https://example.com\n--x", " https://example.com", "httpss://example.com"})
    EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
}

TEST(UrlOpener, PlatformOpensHttpLinksAndRefusesOtherSchemesWithAnError) {
  World world;
  auto& opener = PlatformServices::Of(world).InstallUrlOpener<RecordingUrlOpener>();
  LogCapture log;

  EXPECT_TRUE(Platform::OpenURL("https://example.com/rate"));
  EXPECT_FALSE(Platform::OpenURL("file:///tmp/x"));
  EXPECT_FALSE(Platform::OpenURL("market://details?id=app"));
  // The next link passes the filter, so its false has to come from the opener.
  opener.result = false;
  EXPECT_FALSE(Platform::OpenURL("http://example.com/"));  // the opener's answer is passed on

  // The refused schemes never reached the opener. They account for both errors, so a false from
  // the opener itself logs none.
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/rate", "http://example.com/"}));
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains("file:///tmp/x"));
  EXPECT_TRUE(log.Contains("market://details?id=app"));
}

TEST(UrlOpener, HeadlessWorldsNeverStartABrowser) {
  World world;  // headless by default
  LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.com/"));
  EXPECT_NE(dynamic_cast<HeadlessUrlOpener*>(&PlatformServices::Of(world).urlOpener()), nullptr);
  EXPECT_TRUE(log.Contains("https://example.com/"));
}

TEST(UrlOpener, WindowedWorldsUseSdl) {
  WorldConfig config;
  config.headless = false;
  // Only the opener's type is checked, since opening a link here could start a real browser.
  World world(config);
  EXPECT_NE(dynamic_cast<SdlUrlOpener*>(&PlatformServices::Of(world).urlOpener()), nullptr);
}

}  // namespace
}  // namespace eng

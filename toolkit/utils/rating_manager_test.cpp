/*
 * Checks which link is opened for the running platform and which errors are logged when there is
 * no instance, no matching entry or no configuration. A recording opener collects the links
 * instead of launching them.
 */
#include "toolkit/utils/rating_manager.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/url_opener.h"

namespace {

using namespace Ovix::MoxaToolkit;

TEST(RatingManagerTest, OpensTheLinkOfTheRunningPlatform) {
  eng::World world;
  eng::LogCapture log;
  eng::Debug::SetStderrEnabled(false);
  auto& opener = eng::PlatformServices::Get().InstallUrlOpener<eng::RecordingUrlOpener>();
  auto conf = std::make_unique<RatingConf>();
  const eng::RuntimePlatform here = eng::Platform::platform();
  // Picks a platform that differs from the running one wherever the test runs.
  const eng::RuntimePlatform other =
      here == eng::RuntimePlatform::Android ? eng::RuntimePlatform::IPhonePlayer : eng::RuntimePlatform::Android;
  // The first entry must be skipped, and of the two matching ones only the earlier may be opened.
  conf->platformsConf = {{other, "https://store.example/other"},
                         {here, "https://store.example/here"},
                         {here, "https://store.example/second"}};

  // No RatingManager exists yet, so this call can only log its error.
  RatingManager::TryOpenRating();
  EXPECT_TRUE(log.Contains("TryOpenRating but there is not RatingManager instance in the scene."));

  auto* rm = eng::GameObject::Create("Rating")->AddComponent<RatingManager>();
  rm->conf = conf.get();
  EXPECT_TRUE(rm->OpenRating());
  RatingManager::TryOpenRating();
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://store.example/here", "https://store.example/here"}));

  // Erasing from index 1 leaves just the entry of the other platform.
  conf->platformsConf.erase(conf->platformsConf.begin() + 1, conf->platformsConf.end());
  EXPECT_FALSE(rm->OpenRating());
  EXPECT_TRUE(log.Contains("OpenRating called but no conf defined for current platform."));
  rm->conf.Reset();
  EXPECT_FALSE(rm->OpenRating());
  // The count is still 2: neither failed call opened a link.
  EXPECT_EQ(opener.opened.size(), 2u);
  // The switch is global, so it is turned back on for the tests that follow.
  eng::Debug::SetStderrEnabled(true);
}

}  // namespace

/*
 * Drives the controller, the providers and the placeholder video inside a real world and records
 * each answer in a vector, so that missing, wrong and repeated reports all show up. Time moves
 * only by running frames, and the last test reads rendered pixels. Each test creates its world
 * before it creates game objects.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_test_world.h"
#include "engine/serial/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/fake_video_ad_builder.h"
#include "toolkit/ads/moxa_monet_v3_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/register_localization.h"

namespace {

using namespace Ovix::MoxaToolkit::Ads;
using Ovix::MoxaToolkit::Localization::LocalesList;
using Ovix::MoxaToolkit::Localization::LocalizationManager;

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ovix::MoxaToolkit::Localization::RegisterLocalization();
    eng::Debug::SetStderrEnabled(false);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Sets up English texts from the locale tables. The object is inactive while the manager is
  // added, so its list is already in place when the object is switched on.
  static void EnglishTexts(eng::World& world) {
    eng::PlatformServices::Of(world).Configure(eng::PlatformConfig{.language = eng::SystemLanguage::English});
    auto* go = eng::GameObject::Create("Localization");
    go->SetActive(false);
    go->AddComponent<LocalizationManager>()->localesList = eng::Resources::Load<LocalesList>("locales/locales");
    go->SetActive(true);
  }

  std::vector<AdResult> results;
  // The callback captures the fixture and must not outlive it; answers are kept in order of
  // arrival.
  AdCallback Record() {
    return [this](AdResult r) { results.push_back(r); };
  }
};

TEST_F(AdsTest, EveryRequestIsAnsweredEvenWithNothingToShow) {
  eng::World world;
  auto* ads = eng::GameObject::Create("Ads")->AddComponent<AdsController>();
  eng::LogCapture log;
  ads->ShowVideoAd(Record());
  ads->ShowRewardedAd(Record());
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
  // One error from each of the four calls above; the readiness queries come later and log nothing.
  EXPECT_EQ(log.CountContaining("No video provider defined"), 4);
  for (const char* line : {"ShowVideoAd", "ShowRewardedAd", "ShowBanner", "HideBanner"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_FALSE(ads->RewardedVideoReady());
  EXPECT_FALSE(ads->BannerReady());

  // A provider that is never ready, and a placeholder provider without placeholders.
  for (IAdsProvider* provider : std::vector<IAdsProvider*>{ads->gameObject().AddComponent<MoxaMonetV3AdsProvider>(),
                                                           ads->gameObject().AddComponent<FakeAdsProvider>()}) {
    // Neither provider overrides BannerReady, so both inherit false, and FakeAdsProvider has no
    // placeholder set for either kind of video.
    ads->provider = provider;
    results.clear();
    log.Clear();
    ads->ShowVideoAd(Record());
    ads->ShowRewardedAd(Record());
    ads->ShowBanner();
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    EXPECT_TRUE(log.Contains("Interstitial ad provider not ready"));
    EXPECT_TRUE(log.Contains("Rewarded ad provider not ready"));
    EXPECT_TRUE(log.Contains("Banner ad provider not ready"));
    // A provider that is not ready gets a plain log line; only a missing provider is an error.
    EXPECT_EQ(log.Count(eng::LogType::Error), 0);
    EXPECT_FALSE(ads->RewardedVideoReady());
  }
  MoxaMonetV3AdsProvider monet;
  EXPECT_EQ(monet.rewardedPlacementId, "rewardedVideo");
  EXPECT_EQ(monet.simplePlacementId, "video");
  EXPECT_EQ(monet.bannerPlacementId, "banner");
}

TEST_F(AdsTest, ThePlaceholderCountsDownOnRealTimeAndClosesItself) {
  eng::World world;
  EnglishTexts(world);
  UIFakeVideoAd* video = BuildFakeVideoAd({.duration = 2});
  auto* go = eng::GameObject::Create("Ads");
  auto* provider = go->AddComponent<FakeAdsProvider>();
  // Only the interstitial placeholder is set, which is enough for ShowVideoAd.
  provider->fakeVideoAdObj = video;
  auto* ads = go->AddComponent<AdsController>();
  ads->provider = provider;
  eng::Time::set_timeScale(0);  // a paused game does not stop the video

  ads->ShowVideoAd(Record());
  ASSERT_TRUE(video->gameObject().activeSelf());
  EXPECT_EQ(video->countdownText->text, "Closes in 2");
  EXPECT_EQ(video->transform().Find("Panel/Title")->gameObject().GetComponent<eng::Text>()->text, "Advertisement");
  EXPECT_FALSE(video->skipButton->activeSelf());
  // Half of the two seconds has passed, so the gauge stands near 0.5 and the countdown, which
  // rounds up, has come down to 1.
  world.Run(60);  // 1 s
  EXPECT_NEAR(video->gaugeImage->fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(video->countdownText->text, "Closes in 1");
  EXPECT_TRUE(results.empty());
  // With the first 60 this makes 125 frames, just over two seconds, so the end has been passed.
  world.Run(65);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished}) << "reported once";
  EXPECT_FALSE(video->gameObject().activeSelf());
  // More frames after closing must not bring a second report.
  world.Run(10);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsTest, WithoutAutoCloseTheFinishButtonEndsItAndSkipNeedsPermission) {
  eng::World world;
  UIFakeVideoAd* video = BuildFakeVideoAd({.duration = 1, .canSkip = false, .autoClose = false});
  video->Show(Record());
  EXPECT_EQ(video->countdownText->text, "1") << "no tables: the number alone";
  // Skip checks canSkip itself, so a direct call is refused even though no button was pressed.
  video->Skip();
  EXPECT_TRUE(results.empty()) << "not skippable";
  // Thirty frames are half of the one-second video; the next forty take it to about 1.17 s, where
  // the finish button appears.
  world.Run(30);
  EXPECT_FALSE(video->finishButton->activeSelf());
  world.Run(40);
  EXPECT_TRUE(video->finishButton->activeSelf());
  EXPECT_TRUE(results.empty()) << "waits for the button";
  video->finishButton->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(video->gameObject().activeSelf());

  results.clear();
  // Has to be set before Show, which decides there whether the skip button is visible.
  video->canSkip = true;
  video->Show(Record());
  EXPECT_TRUE(video->skipButton->activeSelf());
  // The request made just before is answered Failed, while this one stays open and later receives
  // Skipped.
  video->Show(Record());  // a second request while one waits
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
  video->skipButton->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Skipped}));
  video->Finish();
  EXPECT_EQ(results.size(), 2u) << "nothing left to report";
}

TEST_F(AdsTest, ThePlaceholderCoversTheScreenWithADarkPanelAndItsTexts) {
  eng::testing::GLWorld gl(270, 480);
  ASSERT_NE(gl.rs, nullptr);
  eng::Camera* cam = gl.AddCamera();
  // In bytes this is 204, 51, 51 (0.8 and 0.2 times 255), the colour expected wherever the
  // placeholder is not drawn.
  cam->backgroundColor = eng::Color(0.8f, 0.2f, 0.2f, 1.0f);
  eng::CanvasSystem::Of(gl.world).SetScreenSizeOverride(eng::Vector2(270, 480));
  EnglishTexts(gl.world);
  UIFakeVideoAd* video = BuildFakeVideoAd({.duration = 0.5f});
  gl.Frame();
  EXPECT_TRUE(eng::testing::ColorNear(gl.Pixel(20, 20), eng::Color32(204, 51, 51, 255))) << "hidden at first";

  video->Show(Record());
  gl.Frame();
  // The panel colour 0.06, 0.06, 0.09 times 255 rounds to 15, 15, 23. The second pixel, near the
  // opposite corner, shows that the panel spans the screen.
  EXPECT_TRUE(eng::testing::ColorNear(gl.Pixel(20, 20), eng::Color32(15, 15, 23, 255))) << "dark panel";
  EXPECT_TRUE(eng::testing::ColorNear(gl.Pixel(250, 460), eng::Color32(15, 15, 23, 255)));
  // The title sits 160 reference pixels (40 here) above the centre: some of its glyphs are lit.
  int lit = 0;
  // The centre is at row 240, so the title is centred on row 280 and these rows lie around it. A
  // red value above 150 can only come from the white glyphs, as the panel has 15.
  for (int y = 270; y < 290; ++y)
    for (int x = 20; x < 250; ++x)
      if (gl.Pixel(x, y).r > 150) ++lit;
  EXPECT_GT(lit, 30);

  // Enough frames to outlast the half-second video, which then closes itself and uncovers the
  // background.
  for (int i = 0; i < 40; ++i) gl.Frame();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_TRUE(eng::testing::ColorNear(gl.Pixel(20, 20), eng::Color32(204, 51, 51, 255))) << "gone once closed";
}

}  // namespace

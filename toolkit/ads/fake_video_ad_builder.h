#pragma once

namespace Ovix::MoxaToolkit::Ads {

class UIFakeVideoAd;

struct FakeVideoAdStyle {
  float duration = 5;
  bool canSkip = false;
  bool autoClose = true;
  int sortingOrder = 1000;  // over every menu
};

// Builds a hidden placeholder video on its own full-screen canvas: a dark panel with the
// localised title, a countdown, a progress gauge, and the finish (and skip) buttons.
UIFakeVideoAd* BuildFakeVideoAd(const FakeVideoAdStyle& style = {});

}  // namespace Ovix::MoxaToolkit::Ads

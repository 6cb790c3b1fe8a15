#pragma once
#include <string>
#include <vector>

#include "engine/platform/runtime_platform.h"
#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit {

// Store link of one platform.
struct RatingPlatformConf {
  eng::RuntimePlatform platform = eng::RuntimePlatform::LinuxPlayer;
  std::string ratingUrl;

  template <class V>
  void Reflect(V& v) {
    v("platform", platform);
    v("ratingUrl", ratingUrl);
  }
};

// Where to rate the game, per platform.
class RatingConf : public eng::Asset {
 public:
  std::vector<RatingPlatformConf> platformsConf;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("platformsConf", platformsConf);
  }
};

}  // namespace Ovix::MoxaToolkit

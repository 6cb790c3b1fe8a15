#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Extra key-value pairs passed with a game event.
using ZindleProperties = std::vector<std::pair<std::string, std::string>>;

enum class ProgressionStatus { Start, Complete, Fail };

// The SDKs behind the adapter, as one interface of our own: the publisher's (game events, ad
// requests), the analytics one (progression events, build version) and the social one
// (initialisation). The desktop build writes every call to a file; tests record them.
class IPublisherSdk {
 public:
  virtual ~IPublisherSdk() = default;

  virtual bool IsSocialInitialized() const = 0;
  virtual void InitializeSocial() = 0;

  virtual void SetBuildVersion(const std::string& version) = 0;
  // score: only for finished games, as a whole number.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                                std::optional<int32_t> score) = 0;

  virtual void GameStarted(const std::string& levelNumber, const ZindleProperties* properties) = 0;
  virtual void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                            const ZindleProperties* properties) = 0;
  // format: "interstitial", "rewarded", "banner", "cross_promo"; outcome: what the player got.
  virtual void AdRequest(std::string_view format, std::string_view outcome) = 0;
};

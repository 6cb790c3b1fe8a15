#pragma once
#include <string>

#include "profile/zindle/analytics_log.h"
#include "profile/zindle/publisher_sdk.h"
#include "profile/zindle/sdk_events.h"

// The desktop SDK: every call becomes one JSON line, stamped with the UTC time, in
// analytics.jsonl of the data directory, so a designer can read what a session reported. It
// serves no ads: the adapter answers those itself.
class DesktopPublisherSdk : public IPublisherSdk {
 public:
  explicit DesktopPublisherSdk(const std::string& dataDirectory, uintmax_t maxBytes = AnalyticsLog::kMaxBytes);

  bool IsSocialInitialized() const override { return socialInitialized_; }
  void InitializeSocial() override;
  void SetBuildVersion(const std::string& version) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                        std::optional<int32_t> score) override;
  void GameStarted(const std::string& levelNumber, const ZindleProperties* properties) override;
  void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                    const ZindleProperties* properties) override;
  void AdRequest(std::string_view format, std::string_view outcome) override;

  const AnalyticsLog& log() const { return log_; }

 private:
  void Write(const SdkEvents::Json& event);
  AnalyticsLog log_;
  bool socialInitialized_ = false;
};

/*
 * Collects the SDK calls in memory, in call order, for a test to compare. The records come from
 * the same SdkEvents builders as the desktop log's lines, so a changed key shows up in both.
 */
#pragma once
#include <vector>

#include "profile/zindle/publisher_sdk.h"
#include "profile/zindle/sdk_events.h"

// Keeps every call as the record the desktop SDK would write (without the time), for tests.
class RecordingPublisherSdk : public IPublisherSdk {
 public:
  // Nothing here clears the list, so a "social_initialized" record from the adapter's constructor
  // stands before those of later calls.
  std::vector<SdkEvents::Json> events;
  // Set to true before the adapter is made, it makes the ZindleAdapter constructor skip
  // InitializeSocial.
  bool socialInitialized = false;

  bool IsSocialInitialized() const override { return socialInitialized; }
  void InitializeSocial() override {
    socialInitialized = true;
    events.push_back(SdkEvents::SocialInitialized());
  }
  void SetBuildVersion(const std::string& version) override { events.push_back(SdkEvents::BuildVersion(version)); }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                        std::optional<int32_t> score) override {
    events.push_back(SdkEvents::Progression(status, progression, score));
  }
  void GameStarted(const std::string& levelNumber, const ZindleProperties* properties) override {
    events.push_back(SdkEvents::GameStarted(levelNumber, properties));
  }
  void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                    const ZindleProperties* properties) override {
    events.push_back(SdkEvents::GameFinished(levelComplete, score, levelNumber, properties));
  }
  void AdRequest(std::string_view format, std::string_view outcome) override {
    events.push_back(SdkEvents::AdRequest(format, outcome));
  }
};

/*
 * Turns each reported game call into a record from SdkEvents and passes it to Write, which adds
 * the time and appends it to the log as one line. The result of the append is not used, so game
 * calls carry on when a line cannot be written.
 */
#include "profile/zindle/desktop_publisher_sdk.h"

#include "engine/platform/clock.h"

DesktopPublisherSdk::DesktopPublisherSdk(const std::string& dataDirectory, uintmax_t maxBytes)
    : log_(dataDirectory, maxBytes) {}

void DesktopPublisherSdk::Write(const SdkEvents::Json& event) {
  SdkEvents::Json line{{"time", eng::FormatIso8601(eng::Clock::UtcNowTicks())}};
  // Copying the keys after "time" keeps the time first, since ordered_json holds insertion order.
  for (const auto& [key, value] : event.items()) line[key] = value;
  // dump() without an indent escapes line breaks inside strings, so one event stays on one line.
  log_.Append(line.dump());
}

void DesktopPublisherSdk::InitializeSocial() {
  socialInitialized_ = true;
  Write(SdkEvents::SocialInitialized());
}

void DesktopPublisherSdk::SetBuildVersion(const std::string& version) { Write(SdkEvents::BuildVersion(version)); }

void DesktopPublisherSdk::ProgressionEvent(ProgressionStatus status, const std::string& progression,
                                           std::optional<int32_t> score) {
  Write(SdkEvents::Progression(status, progression, score));
}

void DesktopPublisherSdk::GameStarted(const std::string& levelNumber, const ZindleProperties* properties) {
  Write(SdkEvents::GameStarted(levelNumber, properties));
}

void DesktopPublisherSdk::GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                       const ZindleProperties* properties) {
  Write(SdkEvents::GameFinished(levelComplete, score, levelNumber, properties));
}

void DesktopPublisherSdk::AdRequest(std::string_view format, std::string_view outcome) {
  Write(SdkEvents::AdRequest(format, outcome));
}

/*
 * Builds the JSON record of an SDK call from its arguments alone, with no shared state. Event puts
 * the name in first and the builder then adds its fields; as ordered_json keeps insertion order,
 * moving an assignment changes the order of keys in the log.
 */
#include "profile/zindle/sdk_events.h"

#include <cmath>

namespace SdkEvents {

namespace {
Json Event(const char* name) { return Json{{"event", name}}; }

// A null pointer leaves the "properties" key out, while an empty list gives an empty object. For a
// repeated key the last value wins.
void AddProperties(Json& j, const ZindleProperties* properties) {
  if (!properties) return;
  Json& p = j["properties"] = Json::object();
  for (const auto& [key, value] : *properties) p[key] = value;
}

const char* StatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the enum's three names.
  return "unknown";
}
}  // namespace

Json SocialInitialized() { return Event("social_initialized"); }

Json BuildVersion(const std::string& version) {
  Json j = Event("build_version");
  j["version"] = version;
  return j;
}

Json Progression(ProgressionStatus status, const std::string& progression, std::optional<int32_t> score) {
  Json j = Event("progression");
  j["status"] = StatusName(status);
  j["progression"] = progression;
  // Without a score the key is absent, not null; a score of 0 is still written.
  if (score) j["score"] = *score;
  return j;
}

Json GameStarted(const std::string& levelNumber, const ZindleProperties* properties) {
  Json j = Event("game_started");
  j["level"] = levelNumber;
  AddProperties(j, properties);
  return j;
}

Json GameFinished(bool levelComplete, float score, const std::string& levelNumber, const ZindleProperties* properties) {
  Json j = Event("game_finished");
  j["levelComplete"] = levelComplete;
  // JSON has no NaN or infinity; a broken score is written as null rather than a broken line.
  if (std::isfinite(score))
    j["score"] = score;
  else
    j["score"] = nullptr;
  j["level"] = levelNumber;
  AddProperties(j, properties);
  return j;
}

Json AdRequest(std::string_view format, std::string_view outcome) {
  Json j = Event("ad");
  j["format"] = format;
  j["outcome"] = outcome;
  return j;
}

}  // namespace SdkEvents

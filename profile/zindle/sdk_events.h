#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "profile/zindle/publisher_sdk.h"

// The record of each SDK call, one JSON object per call, keys in a fixed order.
namespace SdkEvents {
using Json = nlohmann::ordered_json;

Json SocialInitialized();
Json BuildVersion(const std::string& version);
Json Progression(ProgressionStatus status, const std::string& progression, std::optional<int32_t> score);
Json GameStarted(const std::string& levelNumber, const ZindleProperties* properties);
Json GameFinished(bool levelComplete, float score, const std::string& levelNumber, const ZindleProperties* properties);
Json AdRequest(std::string_view format, std::string_view outcome);
}  // namespace SdkEvents

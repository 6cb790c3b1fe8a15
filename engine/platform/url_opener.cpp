/*
 * Hands links to the system through SDL or, in headless runs, just logs them, and decides which
 * links may be opened. Neither opener checks its link, so callers run IsOpenableUrl first.
 */
#include "engine/platform/url_opener.h"

#include <cctype>

#include <SDL.h>

#include "engine/core/debug.h"

namespace eng {

bool SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogError("Could not open URL " + url + ": " + SDL_GetError());
    return false;
  }
  Debug::Log("Handed URL " + url + " to the system (SDL reports success even when no handler exists)");
  return true;
}

bool HeadlessUrlOpener::Open(const std::string& url) {
  Debug::Log("Headless run: URL " + url + " not opened");
  return false;
}

bool IsOpenableUrl(std::string_view url) {
  for (char c : url) {
    // As a signed char, a UTF-8 byte would be negative and fail the test for control characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  auto sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  std::string scheme(url.substr(0, sep));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(sep + 3);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

}  // namespace eng

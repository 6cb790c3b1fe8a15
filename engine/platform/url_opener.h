#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Hands a link to the system browser or store. Platform::OpenURL checks the link first.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // True when the system accepted the link.
  virtual bool Open(const std::string& url) = 0;
};

// SDL_OpenURL. On Linux SDL only starts xdg-open and reports success whether or not anything
// handles the link, so success is logged as "handed over", not as "opened".
class SdlUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Headless runs (bots, CI) never start a browser: the link is logged and refused.
class HeadlessUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// For tests: remembers every link and answers with `result`.
class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
  std::vector<std::string> opened;
  bool result = true;
};

// Only absolute http(s) links with a host and no whitespace or control characters are opened;
// anything else (file:, javascript:, custom schemes, relative paths) could run local handlers.
bool IsOpenableUrl(std::string_view url);

}  // namespace eng

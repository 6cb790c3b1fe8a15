#pragma once
#include <string>
#include <string_view>

#include "engine/platform/runtime_platform.h"
#include "engine/platform/system_language.h"

namespace eng {

class IAndroidBridge;
class ITapticEngine;

// Static view of the current world's platform services.
class Platform {
 public:
  static SystemLanguage systemLanguage();
  static RuntimePlatform platform();
  static bool isMobilePlatform();

  // The system clipboard while SDL video is up, else a buffer of the world.
  static std::string clipboard();
  static void set_clipboard(std::string_view text);

  // Opens an http or https link in the system's browser or store. Anything else is refused
  // with an error naming the link. True when the opener accepted it.
  static bool OpenURL(const std::string& url);

  static IAndroidBridge& androidBridge();
  static ITapticEngine& tapticEngine();
};

}  // namespace eng

/*
 * Forwards static calls to the PlatformServices of the current world, looked up again on each
 * call, so answers follow whichever world is current. The clipboard and link calls add logic of
 * their own: the clipboard chooses between SDL and the world's buffer, and OpenURL filters links
 * before the opener sees them.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include "engine/core/debug.h"
#include "engine/platform/platform_services.h"

namespace eng {

SystemLanguage Platform::systemLanguage() { return PlatformServices::Get().systemLanguage(); }

RuntimePlatform Platform::platform() { return PlatformServices::Get().runtimePlatform(); }

bool Platform::isMobilePlatform() {
  const RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Platform::clipboard() {
  auto& services = PlatformServices::Get();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return services.clipboardBuffer();
  char* text = SDL_GetClipboardText();  // "" when empty; always to be freed
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void Platform::set_clipboard(std::string_view text) {
  auto& services = PlatformServices::Get();
  // The buffer is filled even when SDL takes the text: it supplies the null-terminated string SDL
  // needs, and reads fall back to it once video is down.
  services.clipboardBuffer() = std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(services.clipboardBuffer().c_str()) != 0)
    Debug::LogWarning(std::string("Could not set the clipboard: ") + SDL_GetError());
}

bool Platform::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogError("OpenURL refused \"" + url + "\": only http:// and https:// links are opened");
    return false;
  }
  return PlatformServices::Get().urlOpener().Open(url);
}

IAndroidBridge& Platform::androidBridge() { return PlatformServices::Get().androidBridge(); }
ITapticEngine& Platform::tapticEngine() { return PlatformServices::Get().tapticEngine(); }

}  // namespace eng

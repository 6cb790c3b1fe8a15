#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The kind of device the game runs on; content (store links per platform) is keyed by it.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// The platform this binary was built for.
RuntimePlatform CompiledRuntimePlatform();

std::string_view RuntimePlatformName(RuntimePlatform p);
// Exact enumerator name, as stored in content; nullopt for anything else.
std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name);

}  // namespace eng

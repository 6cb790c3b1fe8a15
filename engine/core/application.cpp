/*
 * Answers questions about the running application, mostly by asking the current World. The frame
 * rate and the resolved data directory live in an AppState obtained from the world's Service, so
 * the static methods share them without globals. Directory lookups go from explicit configuration
 * to environment variables to a built-in default.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/debug.h"
#include "engine/core/world.h"

#ifndef DS_DEFAULT_CONTENT_DIR
#define DS_DEFAULT_CONTENT_DIR "content"
#endif

namespace eng {

namespace {
struct AppState {
  int targetFrameRate = -1;
  std::string resolvedDataDir;
};
}  // namespace

bool Application::isHeadless() { return World::Get().config().headless; }

std::string Application::DefaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* d = std::getenv("DOWNSLIDE_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/downslide";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/downslide";
  return ".downslide";
}

std::string Application::persistentDataPath() {
  World& w = World::Get();
  auto& st = w.Service<AppState>();
  // Resolved once: later changes to the configuration or environment have no effect. A failed
  // creation is logged, yet the path is still returned.
  if (st.resolvedDataDir.empty()) {
    st.resolvedDataDir = w.config().dataDir.empty() ? DefaultDataDir() : w.config().dataDir;
    std::error_code ec;
    std::filesystem::create_directories(st.resolvedDataDir, ec);
    if (ec) Debug::LogError("Cannot create the data directory " + st.resolvedDataDir + ": " + ec.message());
  }
  return st.resolvedDataDir;
}

std::string Application::contentPath() {
  // Works without a current world, and is evaluated afresh on each call.
  World* w = World::Current();
  if (w && !w->config().contentDir.empty()) return w->config().contentDir;
  if (const char* d = std::getenv("DOWNSLIDE_CONTENT_DIR"); d && *d) return d;
  return DS_DEFAULT_CONTENT_DIR;
}

int Application::targetFrameRate() { return World::Get().Service<AppState>().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { World::Get().Service<AppState>().targetFrameRate = fps; }
void Application::Quit() { World::Get().RequestQuit(); }
std::string Application::version() { return "0.1.0"; }

}  // namespace eng

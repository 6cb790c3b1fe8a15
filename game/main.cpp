#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "downslide: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  eng::WorldConfig config;
  config.dataDir = cl->dataDir;
  config.headless = true;  // the window arrives with the renderer
  eng::World world(config);
  const int64_t frames = cl->frames.value_or(cl->headless ? 60 : 600);
  for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) world.Tick(1.0f / 60.0f);
  return 0;
}

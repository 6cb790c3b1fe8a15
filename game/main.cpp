#include <cstdio>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/game_app.h"
#include "tools/level_preview/level_preview.h"

int main(int argc, char** argv) {
  // The level designers' preview: the rest of the line is the preview tool's.
  if (argc > 1 && std::string(argv[1]) == "--preview") return LevelPreviewMain(argc - 1, argv + 1);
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
  return RunGame(*cl);
}

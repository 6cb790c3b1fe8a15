#pragma once
#include "game/command_line.h"

// Exit code when another game already uses the data directory.
constexpr int kExitAlreadyRunning = 3;

// Sets up the world's services (input, platform, audio, window and renderer), builds the scene
// the command line asks for and runs the frame loop. Returns the process exit code.
int RunGame(const CommandLine& cl);

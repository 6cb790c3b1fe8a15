/*
 * Hands the command line to LevelPreviewMain and returns its exit code.
 */
#include "tools/level_preview/level_preview.h"

int main(int argc, char** argv) { return LevelPreviewMain(argc, argv); }

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the game was asked to do on its command line.
struct CommandLine {
  // Bounds of the numbers: far beyond any use, and small enough that the sums made from them
  // (races times frames per race, level + 1) never overflow.
  static constexpr int64_t kMaxLevel = 1000000;
  static constexpr int64_t kMaxRaces = 1000000;
  static constexpr int64_t kMaxFrames = 1000000000000;

  bool headless = false;
  bool autoplay = false;
  bool demo = false;
  bool sandbox = false;  // the riding sandbox: the rider on an endless slope, debug GUI open
  bool help = false;
  bool uncapped = false;
  bool stats = false;  // print frame and allocation figures at exit
  std::string dataDir;
  std::string screenshot;
  std::string screen;   // an interface screen to show on its own (--screen)
  std::string section;  // race this one section (a file name of content/track/sections)
  std::optional<int64_t> frames;
  std::optional<int32_t> seed;
  std::optional<int64_t> level;
  std::optional<int> fps;        // frame cap asked for; also paces headless runs
  std::optional<int64_t> races;  // races the bot plays before the game quits
  // --size: the window in pixels (headless: the screen the interface lays out for). Without it a
  // window is 540x960 and a headless screen 1080x1920.
  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 8192;
  std::optional<int> width, height;

  // Parses argv; on a bad flag returns nullopt and sets error to a one-line reason.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

/*
 * Turns the argument list into a CommandLine, or into one error sentence for the first problem
 * met. Parse walks the arguments once from left to right, checking each value's form and range as
 * it reads it. Combinations of flags are checked only after the walk, so they are refused in
 * whichever order they were typed. Numbers all pass through ParseInt, which accepts nothing but a
 * whole, in-range integer.
 */
#include "game/command_line.h"

#include <charconv>

namespace {
// Succeeds only if the entire string is one integer that fits T. There is no skipping of spaces
// and no plus sign, so " 3" fails, as does an empty string. On a failed conversion out keeps its
// old value, which is why callers test the result before looking at the number.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check catches trailing text: "1.5" converts to 1 without an error, but p stops at the
  // dot. A number too big for T is reported through ec.
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// The limits and defaults here are plain text, not built from the constants in the header, so
// changing kMaxLevel, kMaxRaces, kMaxFrames or the window sides means editing this text too.
const char* CommandLine::Usage() {
  return "usage: downslide [options]\n"
         "  --headless          run without a window, GPU or sound card\n"
         "  --data-dir DIR      keep saves and settings in DIR (default: ~/.local/share/downslide)\n"
         "  --seed N            seed of the level generator (signed 32-bit)\n"
         "  --level N           start on level N, from 1 (1 to 1000000)\n"
         "  --section NAME      race one section (a file of content/track/sections) between the\n"
         "                      start and the finish (a lost race replays it)\n"
         "  --frames N          run N frames (0 to 10^12), then exit (headless default: 600)\n"
         "  --autoplay          a bot plays through the touch input, buying upgrades between races\n"
         "  --races N           the bot plays N races (1 to 1000000), printing one JSON line per\n"
         "                      race, then quits\n"
         "  --fps N             cap the frame rate at N (default 60 with a window; headless runs\n"
         "                      go as fast as they can unless given --fps, and step 1/N s frames)\n"
         "  --uncapped          no frame cap with a window (vsync may still pace it), to measure\n"
         "  --screenshot FILE   write the last frame to FILE (PNG; needs a window)\n"
         "  --screen NAME       show the interface screen NAME on its own once the menu is up\n"
         "                      (MainMenu, Race, GameOver, Victory, Settings, ...), to look at it\n"
         "  --size WxH          window size in pixels, each side 64 to 8192 (default 540x960)\n"
         "  --stats             at exit, print one JSON line to stderr: frames, fps, frame-time\n"
         "                      median and p99 (ms), heap allocations per frame\n"
         "  --demo              the engine demo scene instead of the game\n"
         "  --sandbox           the riding sandbox: the rider on an endless slope with the debug\n"
         "                      GUI open (F1), to try tuning values live\n"
         "  --help              this text\n"
         "  --preview --level N --seed S --out PREFIX [--data-dir DIR]\n"
         "                      writes PREFIX.png (top view and profile of level N, from 1, as the\n"
         "                      game builds it with --seed S --level N from the save in DIR, by\n"
         "                      default a fresh one) and PREFIX.json (its summary), then exits\n"
         "  --preview --levels A-B --seed S --out PREFIX [--data-dir DIR]\n"
         "                      a contact sheet: PREFIX.png shows levels A to B side by side and\n"
         "                      PREFIX.json lists their summaries\n"
         "exit codes: 0 done, 1 the game could not run, 2 a bad command line,\n"
         "            3 another game is already running with the same data directory\n";
}

// A flag given twice keeps its last value. The error string is written only on failure and is not
// cleared on success, so callers should go by the returned optional.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the argument after a flag and moves i onto it, so the loop does not read it again as
    // a flag. When the flag is last it sets the error and returns null, and each caller then has
    // to return at once.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      // The next argument is taken as it stands, even with a leading dash, which is what lets
      // "--seed -5" work. The pointer refers into args and is valid only as long as that vector
      // is.
      return &args[++i];
    };
    if (a == "--headless")
      c.headless = true;
    else if (a == "--autoplay")
      c.autoplay = true;
    else if (a == "--demo")
      c.demo = true;
    else if (a == "--sandbox")
      c.sandbox = true;
    else if (a == "--uncapped")
      c.uncapped = true;
    else if (a == "--stats")
      c.stats = true;
    else if (a == "--help" || a == "-h")
      c.help = true;
    else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--data-dir needs a directory, got an empty name";
        return std::nullopt;
      }
      c.dataDir = *v;
    } else if (a == "--section") {
      auto v = value("--section");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--section needs a section name, got an empty one";
        return std::nullopt;
      }
      c.section = *v;
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot needs a file name, got an empty one";
        return std::nullopt;
      }
      c.screenshot = *v;
    } else if (a == "--frames") {
      auto v = value("--frames");
      int64_t n = 0;
      if (!v) return std::nullopt;
      // The order matters: n is compared with the bounds only once ParseInt has filled it.
      // 1000000000001 fits 64 bits and parses, then fails against kMaxFrames.
      if (!ParseInt(*v, n) || n < 0 || n > kMaxFrames) {
        error = "--frames expects a number of frames from 0 to " + std::to_string(kMaxFrames) + ", got \"" + *v + "\"";
        return std::nullopt;
      }
      c.frames = n;
    } else if (a == "--seed") {
      auto v = value("--seed");
      int32_t n = 0;
      if (!v) return std::nullopt;
      // No range test is needed, since the type of n sets it: 99999999999 does not fit 32 bits and
      // ParseInt refuses it.
      if (!ParseInt(*v, n)) {
        error = "--seed expects a signed 32-bit integer, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.seed = n;
    } else if (a == "--level") {
      auto v = value("--level");
      int64_t n = 0;
      if (!v) return std::nullopt;
      if (!ParseInt(*v, n) || n < 1 || n > kMaxLevel) {
        error = "--level expects a level number from 1 to " + std::to_string(kMaxLevel) + ", got \"" + *v + "\"";
        return std::nullopt;
      }
      c.level = n;
    } else if (a == "--races") {
      auto v = value("--races");
      int64_t n = 0;
      if (!v) return std::nullopt;
      if (!ParseInt(*v, n) || n < 1 || n > kMaxRaces) {
        error = "--races expects a number of races from 1 to " + std::to_string(kMaxRaces) + ", got \"" + *v + "\"";
        return std::nullopt;
      }
      c.races = n;
      // Races are played by the bot, so asking for them turns it on without --autoplay.
      c.autoplay = true;
    } else if (a == "--screen") {
      auto v = value("--screen");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screen needs a screen name, got an empty one";
        return std::nullopt;
      }
      c.screen = *v;
    } else if (a == "--size") {
      auto v = value("--size");
      if (!v) return std::nullopt;
      // Splits at the first x: "1920x1080" gives x = 4, then "1920" and "1080".
      const size_t x = v->find('x');
      int w = 0, h = 0;
      // The npos test has to come first, because npos + 1 wraps to 0 and the height would be read
      // from the whole string. "1280x" leaves an empty height, which ParseInt refuses, and
      // "1280x-720" parses but falls below the smallest side.
      if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
          w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        error = "--size expects WIDTHxHEIGHT, each from " + std::to_string(kMinWindowSide) + " to " +
                std::to_string(kMaxWindowSide) + " pixels, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.width = w;
      c.height = h;
    } else if (a == "--fps") {
      auto v = value("--fps");
      int n = 0;
      if (!v) return std::nullopt;
      // Zero is refused because a headless frame lasts 1/N seconds.
      if (!ParseInt(*v, n) || n < 1 || n > 1000) {
        error = "--fps expects a frame rate from 1 to 1000, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.fps = n;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (c.headless && !c.screenshot.empty()) {
    error = "--screenshot needs a window: drop --headless";
    return std::nullopt;
  }
  // c.level is tested for being given, not for its value. --races needs no test of its own, as it
  // has already set autoplay.
  if (c.sandbox && (c.demo || c.autoplay || c.level)) {
    // Names one flag to drop, looking at --demo, then --level, then the bot, so with several
    // conflicts the user learns of them one run at a time.
    error = std::string("--sandbox has no match: drop ") + (c.demo    ? "--demo"
                                                            : c.level ? "--level"
                                                                      : "--autoplay/--races");
    return std::nullopt;
  }
  if (c.uncapped && c.fps) {
    error = "--uncapped and --fps exclude each other";
    return std::nullopt;
  }
  return c;
}

#pragma once

namespace eng {

// SIGINT, SIGTERM and SIGHUP as a request to quit; SIGPIPE and SIGXFSZ ignored. The handler only sets a flag (the one
// piece of process-wide mutable state outside the world: a signal handler cannot reach a world); the main loop polls it
// and quits the normal way, so saves flush and the exit code is 0. A second signal while quitting takes the default
// action, so a stuck quit can still be killed.
class QuitSignal {
 public:
  static void Install();
  static bool Received();
  static void Clear();  // tests
};

}  // namespace eng

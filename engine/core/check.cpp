#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

void AssertFailed(const char* expr, const char* message, const char* file, int line) {
  // Straight to stderr: the log sinks may be what is broken.
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, expr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng::detail

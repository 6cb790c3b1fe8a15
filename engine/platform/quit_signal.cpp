#include "engine/platform/quit_signal.h"

#include <csignal>

namespace eng {

namespace {
volatile std::sig_atomic_t g_quitSignal = 0;

extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }
}  // namespace

void QuitSignal::Install() {
  struct sigaction sa {};
  sa.sa_handler = &OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;  // the second signal kills
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);  // the terminal closed: quit as for SIGTERM, saving first
  // Writes report these as errors (EPIPE, EFBIG) instead of the signal killing the game
  // before its last save: `| head`, a file-size limit.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

bool QuitSignal::Received() { return g_quitSignal != 0; }

// Resets only the flag; a signal already caught keeps its default action until Install runs again.
void QuitSignal::Clear() { g_quitSignal = 0; }

}  // namespace eng

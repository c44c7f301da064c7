#include "platform/terminal/terminal_signals.h"

namespace braidwick {

namespace {

volatile std::sig_atomic_t endRequested = 0;

extern "C" void requestEnd(int) { endRequested = 1; }

void catchSignal(int number, struct sigaction& former) {
  struct sigaction action {};
  action.sa_handler = requestEnd;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a key is cut short, so the end is noticed at once.
  action.sa_flags = 0;
  sigaction(number, &action, &former);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  endRequested = 0;
  catchSignal(SIGINT, formerInterrupt_);
  catchSignal(SIGTERM, formerTerminate_);
  catchSignal(SIGHUP, formerHangUp_);
}

TerminalSignals::~TerminalSignals() {
  sigaction(SIGINT, &formerInterrupt_, nullptr);
  sigaction(SIGTERM, &formerTerminate_, nullptr);
  sigaction(SIGHUP, &formerHangUp_, nullptr);
}

bool TerminalSignals::raised() { return endRequested != 0; }

}  // namespace braidwick

// SIGINT, SIGTERM and SIGHUP end the tool at once, like closing its window. A signal handler may
// do next to nothing safely, so it only raises a flag that the terminal reports as a close event.
#pragma once

#include <csignal>

namespace braidwick {

class TerminalSignals {
 public:
  // Catches the three signals until destroyed, then puts the former handlers back.
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Whether one of the signals has arrived since construction.
  static bool raised();

 private:
  struct sigaction formerInterrupt_ {};
  struct sigaction formerTerminate_ {};
  struct sigaction formerHangUp_ {};
};

}  // namespace braidwick

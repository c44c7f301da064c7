// The text terminal as a front end, for when there is no desktop window: the page is drawn with
// ncurses in the terminal's top-left corner. Only this folder sees the curses headers.
#pragma once

#include <memory>

#include "platform/display.h"

namespace braidwick {

// Takes over the terminal on standard input and output. Nothing when either is not a terminal or
// the terminal cannot be set up. Only one may exist at a time; its destructor gives the terminal
// back as it was, also while an exception unwinds.
std::unique_ptr<Display> openTerminalDisplay();

}  // namespace braidwick

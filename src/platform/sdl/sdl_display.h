// The desktop window front end. main asks for it first; it exists only when SDL's video starts on
// a real display, so a machine without one falls back to the terminal.
#pragma once

#include <memory>

#include "platform/display.h"

namespace braidwick {

// The window, 640 by 400 and centred until the page is shown; nullptr when SDL's video does not
// start on an X11 or Wayland display, or when no font draws the page exactly (the reason then goes
// to standard error).
std::unique_ptr<Display> openSdlDisplay();

}  // namespace braidwick

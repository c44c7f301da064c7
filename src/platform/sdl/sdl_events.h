// SDL's events as the Session sees them: printable characters come from text input, so the
// keyboard layout decides what a key types; Enter, Backspace, Tab and every other key come from
// key presses.
#pragma once

#include <SDL2/SDL.h>

#include <deque>

#include "platform/display.h"

namespace braidwick {

// Appends what the event means to the Session (nothing, one event, or one per typed character).
void translateEvent(const SDL_Event& event, std::deque<DisplayEvent>& out);

// Whether the window lost its picture and must be drawn again.
bool needsRedraw(const SDL_Event& event);

}  // namespace braidwick

#include "platform/sdl/sdl_events.h"

namespace braidwick {
namespace {

DisplayEvent keyEvent(KeyCode code, char character = '\0') {
  return DisplayEvent{DisplayEvent::Type::key, code, character};
}

bool isModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// A key that types a character sends its text input right behind its key press; the character
// is taken from the text, and the press itself is dropped so that the key counts once.
bool textFollows() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_TEXTINPUT;
}

void translateKey(const SDL_KeyboardEvent& key, std::deque<DisplayEvent>& out) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      out.push_back(keyEvent(KeyCode::enter));
      return;
    case SDLK_BACKSPACE:
      out.push_back(keyEvent(KeyCode::backspace));
      return;
    case SDLK_TAB:
      out.push_back(keyEvent(KeyCode::tab));
      return;
    default:
      if (!isModifier(key.keysym.sym) && !textFollows()) out.push_back(keyEvent(KeyCode::other));
  }
}

// Text input is UTF-8: printable ASCII becomes characters, any other character one other key.
void translateText(const char* text, std::deque<DisplayEvent>& out) {
  for (const char* at = text; *at != '\0'; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte >= 32 && byte <= 126) {
      out.push_back(keyEvent(KeyCode::character, static_cast<char>(byte)));
    } else if (byte < 0x80 || byte >= 0xC0) {
      out.push_back(keyEvent(KeyCode::other));
    }
  }
}

}  // namespace

void translateEvent(const SDL_Event& event, std::deque<DisplayEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(DisplayEvent{DisplayEvent::Type::close});
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.push_back(DisplayEvent{DisplayEvent::Type::close});
      }
      return;
    case SDL_KEYDOWN:
      translateKey(event.key, out);
      return;
    case SDL_TEXTINPUT:
      translateText(event.text.text, out);
      return;
    default:
      return;
  }
}

bool needsRedraw(const SDL_Event& event) {
  return event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET ||
         (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED));
}

}  // namespace braidwick

#include "platform/sdl/sdl_display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/sdl_events.h"

namespace braidwick {
namespace {

constexpr int startWidth = 640;
constexpr int startHeight = 400;
constexpr int pageWidth = 800;
constexpr int pageHeight = 600;
// 37 rows of 16 pixels leave a strip of 8 pixels at the bottom, cleared with the page.
constexpr int textHeight = pageRows * cellHeight;

// The sixteen classic text colours, by index.
constexpr std::array<SDL_Color, 16> palette = {{
    {0x00, 0x00, 0x00, 255},
    {0x00, 0x00, 0xAA, 255},
    {0x00, 0xAA, 0x00, 255},
    {0x00, 0xAA, 0xAA, 255},
    {0xAA, 0x00, 0x00, 255},
    {0xAA, 0x00, 0xAA, 255},
    {0xAA, 0x55, 0x00, 255},
    {0xAA, 0xAA, 0xAA, 255},
    {0x55, 0x55, 0x55, 255},
    {0x55, 0x55, 0xFF, 255},
    {0x55, 0xFF, 0x55, 255},
    {0x55, 0xFF, 0xFF, 255},
    {0xFF, 0x55, 0x55, 255},
    {0xFF, 0x55, 0xFF, 255},
    {0xFF, 0xFF, 0x55, 255},
    {0xFF, 0xFF, 0xFF, 255},
}};

SDL_Color colourOf(std::uint8_t index) { return palette[index & 15u]; }

// The cursor is the underline of the text modes: the two lowest pixel rows of the cell.
constexpr int cursorTop = 14;
// The longest that a wait for an event lasts before a hang-up is looked at again.
constexpr std::chrono::milliseconds longestWait{50};

// SDL turns SIGINT and SIGTERM into a quit event, but a hang-up (the terminal that the tool was
// started from closing) would kill the tool with the output file's tail unwritten. It ends the
// tool like closing the window instead, unless hang-ups were ignored when the tool started.
volatile std::sig_atomic_t hangUpArrived = 0;

extern "C" void noteHangUp(int) { hangUpArrived = 1; }

class HangUpAsClose {
 public:
  HangUpAsClose() {
    hangUpArrived = 0;
    struct sigaction action {};
    action.sa_handler = noteHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGHUP, nullptr, &former_) == 0 && former_.sa_handler == SIG_DFL) {
      caught_ = sigaction(SIGHUP, &action, nullptr) == 0;
    }
  }
  ~HangUpAsClose() {
    if (caught_) sigaction(SIGHUP, &former_, nullptr);
  }
  HangUpAsClose(const HangUpAsClose&) = delete;
  HangUpAsClose& operator=(const HangUpAsClose&) = delete;

  bool arrived() const { return hangUpArrived != 0; }

 private:
  struct sigaction former_ {};
  bool caught_ = false;
};

class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  ~SdlDisplay() override {
    for (auto& [handle, surface] : images_) SDL_FreeSurface(surface);
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }

  bool loadFont(std::string& error) {
    atlas_ = std::make_unique<GlyphAtlas>();
    if (atlas_->load(renderer_)) return true;
    error = atlas_->error();
    return false;
  }

  void present(const TextPage& page, bool cursorVisible) override {
    lastPage_ = page;
    cursorVisible_ = cursorVisible;
    havePage_ = true;
    draw();
  }

  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds timeout) override {
    const auto deadline = Clock::now() + timeout;
    while (pending_.empty()) {
      if (hangUp_.arrived()) return DisplayEvent{DisplayEvent::Type::close};
      SDL_Event event;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      const int wait = static_cast<int>(std::min(left, longestWait).count());
      const int got = left.count() > 0 ? SDL_WaitEventTimeout(&event, wait) : SDL_PollEvent(&event);
      if (got != 0) {
        take(event);
      } else if (left <= longestWait) {
        return std::nullopt;
      }
    }
    const DisplayEvent event = pending_.front();
    pending_.pop_front();
    return event;
  }

  Clock::time_point now() override { return Clock::now(); }

  bool askYesNo(std::string_view caption, std::string_view message) override {
    const std::array<SDL_MessageBoxButtonData, 2> buttons = {{
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    }};
    return showBox(caption, message, buttons.data(), static_cast<int>(buttons.size())) == 1;
  }

  void showMessage(std::string_view caption, std::string_view message) override {
    const SDL_MessageBoxButtonData button = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"};
    showBox(caption, message, &button, 1);
  }

  void setTitle(std::string_view title) override {
    SDL_SetWindowTitle(window_, std::string(title).c_str());
  }

  void centre() override {
    waitUntilShown();
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void showPage() override { resizeFromCorner(pageWidth, pageHeight, true); }

  void reset() override { resizeFromCorner(startWidth, startHeight, false); }

  std::int32_t loadImage(std::string_view path) override {
    SDL_Surface* loaded = IMG_Load(std::string(path).c_str());
    if (loaded == nullptr) return -1;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr || nextHandle_ == INT32_MIN) {
      if (image != nullptr) SDL_FreeSurface(image);
      return -1;
    }
    const std::int32_t handle = nextHandle_--;
    images_[handle] = image;
    return handle;
  }

  void setIcon(std::int32_t image) override {
    if (auto found = images_.find(image); found != images_.end()) {
      SDL_SetWindowIcon(window_, found->second);
    }
  }

  // The window keeps its own copy of an icon, so freeing the image leaves the icon in place.
  void freeImage(std::int32_t image) override {
    if (auto found = images_.find(image); found != images_.end()) {
      SDL_FreeSurface(found->second);
      images_.erase(found);
    }
  }

 private:
  void take(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      shown_ = true;
    }
    if (needsRedraw(event)) draw();
    translateEvent(event, pending_);
  }

  // The window manager places and frames a window only once it is on the screen; centring it
  // before that would leave the frame out of the reckoning.
  void waitUntilShown() {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    SDL_Event event;
    while (!shown_ && Clock::now() < deadline) {
      if (SDL_WaitEventTimeout(&event, 50) != 0) take(event);
    }
  }

  // The window changes size but keeps its top-left corner where it is.
  void resizeFromCorner(int width, int height, bool pageShown) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, x, y);
    pageShown_ = pageShown;
    draw();
  }

  int showBox(std::string_view caption, std::string_view message,
              const SDL_MessageBoxButtonData* buttons, int count) {
    const std::string title(caption);
    const std::string text(message);
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                    window_,
                                    title.c_str(),
                                    text.c_str(),
                                    count,
                                    buttons,
                                    nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      // Without a box nobody can answer: say so and go on, which keeps what was written.
      std::fprintf(stderr, "%s: %s (%s)\n", title.c_str(), text.c_str(), SDL_GetError());
      return buttons[0].buttonid;
    }
    draw();
    return pressed;
  }

  // The whole frame from the last page: background runs per row, then the glyphs, then the
  // cursor. Before the page is shown the window is black, like the start-up page.
  void draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (pageShown_ && havePage_) drawPage();
    SDL_RenderPresent(renderer_);
  }

  void drawPage() {
    for (int row = 1; row <= pageRows; ++row) {
      const int y = (row - 1) * cellHeight;
      int runStart = 1;
      for (int column = 2; column <= pageColumns + 1; ++column) {
        const std::uint8_t background = lastPage_.cell(row, runStart).background;
        if (column <= pageColumns && lastPage_.cell(row, column).background == background) continue;
        const SDL_Color colour = colourOf(background);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
        const int height = row == pageRows ? pageHeight - textHeight + cellHeight : cellHeight;
        const SDL_Rect run{(runStart - 1) * cellWidth, y, (column - runStart) * cellWidth, height};
        SDL_RenderFillRect(renderer_, &run);
        runStart = column;
      }
      for (int column = 1; column <= pageColumns; ++column) {
        const Cell& cell = lastPage_.cell(row, column);
        atlas_->draw(renderer_, cell.character, colourOf(cell.foreground), (column - 1) * cellWidth,
                     y);
      }
    }
    if (cursorVisible_) drawCursor();
  }

  void drawCursor() {
    const int row = std::clamp(lastPage_.cursorRow(), 1, pageRows);
    const int column = std::clamp(lastPage_.cursorColumn(), 1, pageColumns);
    const SDL_Color colour = colourOf(lastPage_.cell(row, column).foreground);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    const SDL_Rect bar{(column - 1) * cellWidth, (row - 1) * cellHeight + cursorTop, cellWidth,
                       cellHeight - cursorTop};
    SDL_RenderFillRect(renderer_, &bar);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  HangUpAsClose hangUp_;
  std::unique_ptr<GlyphAtlas> atlas_;
  TextPage lastPage_;
  bool havePage_ = false;
  bool shown_ = false;
  bool pageShown_ = false;
  bool cursorVisible_ = false;
  std::deque<DisplayEvent> pending_;
  std::map<std::int32_t, SDL_Surface*> images_;
  std::int32_t nextHandle_ = -2;
};

// Whether an X11 or Wayland display may be there at all. Without one, trying would only make
// the Wayland client library complain on standard error before the terminal takes over.
bool displayMayBeThere() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (std::getenv("DISPLAY") != nullptr || wayland != nullptr) return true;
  std::error_code error;
  return runtime != nullptr &&
         std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", error);
}

// SDL falls back to its invisible offscreen driver unless it is told which drivers count as a
// real display.
bool startVideo() {
  if (!displayMayBeThere()) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland") {
    SDL_Quit();
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Display> openSdlDisplay() {
  if (!startVideo()) return nullptr;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        startWidth, startHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (window != nullptr && renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    std::fprintf(stderr, "Braidwick: the window cannot be opened: %s\n", SDL_GetError());
    if (window != nullptr) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  auto display = std::make_unique<SdlDisplay>(window, renderer);
  std::string error;
  if (!display->loadFont(error)) {
    std::fprintf(stderr, "Braidwick: the window cannot draw text: %s\n", error.c_str());
    return nullptr;
  }
  SDL_StartTextInput();
  return display;
}

}  // namespace braidwick

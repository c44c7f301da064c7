// The 8 by 16 character glyphs of the window, rendered once from a font into one texture. Only a
// font whose every glyph comes out exactly 8 by 16 pixels is taken, so each cell is drawn
// pixel-exact and the page never blurs or shifts.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace braidwick {

inline constexpr int cellWidth = 8;
inline constexpr int cellHeight = 16;

class GlyphAtlas {
 public:
  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  // Renders the printable ASCII glyphs from the first font that renders them exactly. False, with
  // the reason in error(), when no font does.
  bool load(SDL_Renderer* renderer);
  const std::string& error() const { return error_; }

  // Draws one character in the colour at the pixel position; characters without a glyph (the
  // blank, control and non-ASCII bytes) draw nothing.
  void draw(SDL_Renderer* renderer, char character, SDL_Color colour, int x, int y);

 private:
  SDL_Surface* renderFont(const char* path);

  SDL_Texture* texture_ = nullptr;
  std::string error_;
};

}  // namespace braidwick

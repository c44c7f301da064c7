/*
 * Draws fixed-size characters from one texture that holds a single row of white glyphs. Loading
 * tries the font paths in order, renders each glyph to a surface, checks its size and copies it
 * into its cell; the finished strip then becomes the texture. Drawing picks a cell by character
 * code and tints it, so load must have succeeded first.
 */
#include "platform/sdl/glyph_atlas.h"

#include <SDL2/SDL_ttf.h>

#include <array>

namespace braidwick {
namespace {

constexpr int firstGlyph = 33;  // the blank needs no glyph
constexpr int lastGlyph = 126;
// 126 - 33 + 1 = 94 cells, which makes the strip 752 pixels wide.
constexpr int glyphCount = lastGlyph - firstGlyph + 1;
// Unifont's bitmap glyphs come out 8 by 16 at size 16; older Debian releases ship it as TrueType.
constexpr std::array fontPaths = {
    "/usr/share/fonts/opentype/unifont/unifont.otf",
    "/usr/share/fonts/truetype/unifont/unifont.ttf",
};
constexpr int fontSize = 16;

// Copies a rendered glyph into the atlas as white pixels whose alpha is the glyph's coverage, so
// that a colour modulation gives any foreground on any background.
void copyGlyph(SDL_Surface* glyph, SDL_Surface* atlas, int index) {
  SDL_LockSurface(glyph);
  SDL_LockSurface(atlas);
  const auto* source = static_cast<const Uint8*>(glyph->pixels);
  auto* target = static_cast<Uint8*>(atlas->pixels);
  for (int y = 0; y < cellHeight; ++y) {
    // The pitch counts bytes, so it is added before the cast; the cell offset counts pixels, so it
    // comes after.
    auto* row = reinterpret_cast<Uint32*>(target + y * atlas->pitch) + index * cellWidth;
    for (int x = 0; x < cellWidth; ++x) {
      const bool set = source[y * glyph->pitch + x] != 0;
      row[x] = set ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  }
  SDL_UnlockSurface(atlas);
  SDL_UnlockSurface(glyph);
}

}  // namespace

// The owner must destroy the atlas before the renderer, because SDL frees a renderer's textures
// along with it.
GlyphAtlas::~GlyphAtlas() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

// The caller owns the returned surface. One glyph that fails a check rejects the whole font and
// gives nullptr.
SDL_Surface* GlyphAtlas::renderFont(const char* path) {
  TTF_Font* font = TTF_OpenFont(path, fontSize);
  if (font == nullptr) return nullptr;
  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, glyphCount * cellWidth, cellHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  bool exact = atlas != nullptr && TTF_FontHeight(font) == cellHeight;
  const SDL_Color white{255, 255, 255, 255};
  for (int code = firstGlyph; exact && code <= lastGlyph; ++code) {
    int advance = 0;
    // Solid rendering gives one bit per pixel: a set pixel is a palette index other than 0.
    SDL_Surface* glyph = TTF_RenderGlyph_Solid(font, static_cast<Uint16>(code), white);
    // The null test must come first. The size and one-byte checks keep copyGlyph's reads inside
    // the glyph's pixels.
    exact = glyph != nullptr && glyph->w == cellWidth && glyph->h == cellHeight &&
            glyph->format->BytesPerPixel == 1 &&
            TTF_GlyphMetrics(font, static_cast<Uint16>(code), nullptr, nullptr, nullptr, nullptr,
                             &advance) == 0 &&
            advance == cellWidth;
    if (exact) copyGlyph(glyph, atlas, code - firstGlyph);
    if (glyph != nullptr) SDL_FreeSurface(glyph);
  }
  TTF_CloseFont(font);
  if (!exact && atlas != nullptr) {
    SDL_FreeSurface(atlas);
    atlas = nullptr;
  }
  return atlas;
}

bool GlyphAtlas::load(SDL_Renderer* renderer) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error_ = std::string("SDL_ttf does not start: ") + TTF_GetError();
    return false;
  }
  SDL_Surface* atlas = nullptr;
  for (const char* path : fontPaths) {
    atlas = renderFont(path);
    if (atlas != nullptr) break;
  }
  if (atlas == nullptr) {
    error_ = "no font renders 8 by 16 pixel glyphs (install fonts-unifont)";
    return false;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, atlas);
  // The texture holds its own copy of the pixels, so the surface can go whether or not the texture
  // was made.
  SDL_FreeSurface(atlas);
  if (texture_ == nullptr) {
    error_ = std::string("the glyph texture cannot be made: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  return true;
}

void GlyphAtlas::draw(SDL_Renderer* renderer, char character, SDL_Color colour, int x, int y) {
  const int code = static_cast<unsigned char>(character);
  if (code < firstGlyph || code > lastGlyph) return;
  // 'A' is code 65, so its cell starts at (65 - 33) * 8 = 256.
  const SDL_Rect source{(code - firstGlyph) * cellWidth, 0, cellWidth, cellHeight};
  const SDL_Rect target{x, y, cellWidth, cellHeight};
  // The tint stays on the shared texture, so it is set anew before each copy.
  SDL_SetTextureColorMod(texture_, colour.r, colour.g, colour.b);
  SDL_RenderCopy(renderer, texture_, &source, &target);
}

}  // namespace braidwick

// Draws the desktop's toasts over a frame: at the bottom of the window, a rounded dark box with
// white text for each, the newest lowest, fading together with their toast. Internal to the SDL
// backend (the desktop loop uses it).
// Depends on: SDL2, the painter, the toasts and the SDL_ttf fonts of the SDL backend.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "backends/sdl/painter.h"
#include "backends/sdl/toasts.h"
#include "backends/sdl/ttf_fonts.h"

namespace sdl {

class ToastPainter {
 public:
  // `font`: the TrueType file for the text; system fonts are tried when it cannot be opened.
  ToastPainter(SDL_Renderer* renderer, std::string font);
  void draw(const Toasts& toasts);

 private:
  struct Text {
    TexturePtr texture;
    float width = 0, height = 0;
  };
  const Text& text_for(const std::string& s);
  void fill_rounded(float x, float y, float w, float h, float radius, Uint8 alpha);
  void quad(SDL_Texture* texture, float x, float y, float w, float h, Uint8 alpha);

  SDL_Renderer* renderer_;
  TtfFonts ttf_;
  std::vector<std::string> fonts_;
  std::map<std::string, Text> texts_;
  int point_size_ = 0;
  bool warned_ = false;
};

}  // namespace sdl

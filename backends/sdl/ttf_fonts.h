// Fonts over SDL_ttf: opens each (file, point size) once and renders a line of UTF-8 text as
// white glyphs shaped by alpha, the form labels tint through vertex colours. Safe to call from
// any thread: every instance takes one process-wide lock around SDL_ttf.
// Depends on: SDL2 and SDL2_ttf, the painter (surface to image), engine/services/fonts.h.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/fonts.h"

namespace sdl {

class TtfFonts : public eng::Fonts {
 public:
  TtfFonts();
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // An empty line gives a transparent image one pixel wide and one line high. A line that would
  // be wider or taller than eng::kLargestImageSide gives nothing (a damaged font).
  std::optional<eng::Image> render_line(const std::string& font_path, int point_size,
                                        const std::string& text) override;

 private:
  struct Font;
  Font* open(const std::string& path, int point_size);

  bool ready_ = false;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;  // null: cannot be opened
};

}  // namespace sdl

// SDL_ttf fonts; see ttf_fonts.h.
#include "backends/sdl/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "backends/sdl/painter.h"

namespace sdl {
namespace {

// SDL_ttf keeps one FreeType library for every font it opens, and FreeType wants faces opened,
// used and closed one thread at a time: one lock serves every TtfFonts (the engine's, which the
// preloader's worker shares, and the toasts').
std::mutex& ttf_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

struct TtfFonts::Font {
  TTF_Font* font = nullptr;
  ~Font() { TTF_CloseFont(font); }
};

TtfFonts::TtfFonts() {
  const std::lock_guard<std::mutex> lock(ttf_mutex());
  ready_ = TTF_Init() == 0;
}

TtfFonts::~TtfFonts() {
  const std::lock_guard<std::mutex> lock(ttf_mutex());
  fonts_.clear();
  if (ready_) TTF_Quit();
}

TtfFonts::Font* TtfFonts::open(const std::string& path, int point_size) {
  auto key = std::make_pair(path, point_size);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    std::unique_ptr<Font> font;
    if (TTF_Font* f = point_size > 0 ? TTF_OpenFont(path.c_str(), point_size) : nullptr) {
      font = std::make_unique<Font>();
      font->font = f;
    }
    it = fonts_.emplace(std::move(key), std::move(font)).first;
  }
  return it->second.get();
}

std::optional<eng::Image> TtfFonts::render_line(const std::string& font_path, int point_size,
                                                const std::string& text) {
  const std::lock_guard<std::mutex> lock(ttf_mutex());
  if (!ready_) return std::nullopt;
  Font* font = open(font_path, point_size);
  if (!font) return std::nullopt;
  if (text.empty()) {
    eng::Image blank;
    blank.width = 1;
    blank.height = std::clamp(TTF_FontHeight(font->font), 1, eng::kLargestImageSide);
    blank.rgba.assign(static_cast<std::size_t>(blank.height) * 4, 0);
    return blank;
  }
  // A damaged font can measure a short line at hundreds of thousands of pixels: measure first, and
  // refuse what no renderer could take as a texture before SDL_ttf allocates for it.
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font->font, text.c_str(), &width, &height) != 0 || width <= 0 || height <= 0 ||
      width > eng::kLargestImageSide || height > eng::kLargestImageSide)
    return std::nullopt;
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr line(TTF_RenderUTF8_Blended(font->font, text.c_str(), white));
  if (!line) return std::nullopt;
  return image_from_surface(line.get());
}

}  // namespace sdl

// Toasts over the desktop frame; see toast_painter.h.
#include "backends/sdl/toast_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace sdl {

namespace {

// Stacks the toasts upwards from near the bottom edge of the output, each a filled rounded box
// with its text drawn over it. The text size follows the output height, and each string's rendered
// line is kept as a texture while that size holds. For each toast the text is looked up or
// rendered first, since its measured size sets the box. If no texture can be made, a box of
// estimated size still appears.
constexpr double kPi = 3.14159265358979323846;

// Fonts tried for the toasts when the game gives none.
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/humor-sans/Humor-Sans.ttf",
};

}  // namespace

ToastPainter::ToastPainter(SDL_Renderer* renderer, std::string font) : renderer_(renderer) {
  fonts_.push_back(std::move(font));
  for (const char* f : kSystemFonts) fonts_.emplace_back(f);
}

void ToastPainter::draw(const Toasts& toasts) {
  if (toasts.shown().empty()) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const int point_size = std::max(10, out_h / 32);
  if (point_size != point_size_) {
    // The cache is keyed by text alone, so lines rendered at the old size must go before the new
    // one is used. An output 1080 high gives 33, one 720 high gives 22.
    texts_.clear();
    point_size_ = point_size;
  }
  float bottom = out_h * 0.94f;
  const auto& shown = toasts.shown();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const Text& text = text_for(it->text);
    const float pad = point_size * 0.8f;
    const float w = text.width + 2 * pad, h = text.height + pad;
    const float x = (out_w - w) / 2, y = bottom - h;
    const float opacity = it->opacity();
    fill_rounded(x, y, w, h, h / 3, static_cast<Uint8>(std::lround(210 * opacity)));
    if (text.texture) {
      quad(text.texture.get(), x + pad, y + pad / 2, text.width, text.height,
           static_cast<Uint8>(std::lround(255 * opacity)));
    }
    // Half a pad separates the boxes: at size 30 the pad is 24, so the next box up ends 12 pixels
    // above this one.
    bottom = y - pad / 2;
  }
}

const ToastPainter::Text& ToastPainter::text_for(const std::string& s) {
  auto it = texts_.find(s);
  if (it != texts_.end()) return it->second;
  Text text;
  for (const std::string& font : fonts_) {
    if (font.empty()) continue;
    if (auto image = ttf_.render_line(font, point_size_, s)) {
      text.texture = texture_from_image(renderer_, *image);
      text.width = static_cast<float>(image->width);
      text.height = static_cast<float>(image->height);
      if (text.texture) SDL_SetTextureScaleMode(text.texture.get(), SDL_ScaleModeLinear);
      break;
    }
  }
  if (!text.texture) {
    text.width = point_size_ * 0.6f * static_cast<float>(s.size());
    text.height = static_cast<float>(point_size_);
    if (!warned_) std::fprintf(stderr, "toasts: no font could be opened, boxes only\n");
    warned_ = true;
  }
  // Stored even without a texture, so a failing text is not tried again every frame. Map entries
  // stay put, so the returned reference survives later insertions, though not a clear.
  return texts_.emplace(s, std::move(text)).first->second;
}

void ToastPainter::fill_rounded(float x, float y, float w, float h, float radius, Uint8 alpha) {
  constexpr int kArc = 8;  // segments a corner
  // Past half the shorter side the corner centres would cross and the outline would fold over
  // itself.
  radius = std::min(radius, std::min(w, h) / 2);
  const SDL_Color colour{32, 32, 40, alpha};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.push_back({{x + w / 2, y + h / 2}, colour, {0, 0}});
  // Centres run top right, top left, bottom left, bottom right, matching the quarter turn at which
  // each corner's arc starts.
  const float cx[4] = {x + w - radius, x + radius, x + radius, x + w - radius};
  const float cy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kArc; ++i) {
      const double a = (corner * 90.0 + 90.0 * i / kArc) * kPi / 180.0;
      // Screen y points down: going from angle 0 towards 90 walks the top-right corner upwards.
      v.push_back({{cx[corner] + radius * static_cast<float>(std::cos(a)),
                    cy[corner] - radius * static_cast<float>(std::sin(a))},
                   colour,
                   {0, 0}});
    }
  }
  const int rim = static_cast<int>(v.size()) - 1;
  for (int i = 0; i < rim; ++i) {
    // The modulo closes the rim: with 36 rim points the last triangle is 0, 36, 1.
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % rim});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void ToastPainter::quad(SDL_Texture* texture, float x, float y, float w, float h, Uint8 alpha) {
  const SDL_Color c{255, 255, 255, alpha};
  const SDL_Vertex v[4] = {{{x, y}, c, {0, 0}},
                           {{x + w, y}, c, {1, 0}},
                           {{x + w, y + h}, c, {1, 1}},
                           {{x, y + h}, c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
}

}  // namespace sdl

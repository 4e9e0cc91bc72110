// The window renderer and the software renderer of the SDL backend; see sdl_renderer.h.
#include "backends/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backends/sdl/painter.h"

namespace sdl {

// ---- window -----------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : painter_(std::make_unique<Painter>(renderer, /*smooth=*/true)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::paint(const eng::DrawList& list, eng::TextureCache& textures) {
  last_draw_calls_ = painter_->paint(list, textures);
}

void SdlRenderer::present() { SDL_RenderPresent(painter_->renderer()); }

void SdlRenderer::draw(const eng::DrawList& list, eng::TextureCache& textures) {
  paint(list, textures);
  present();
}

// ---- software ---------------------------------------------------------------------------------

// Members die in reverse order: textures, then their renderer, then its surface.
struct SoftwareRenderer::Target {
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<Painter> painter;
};

SoftwareRenderer::SoftwareRenderer() = default;

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::draw(const eng::DrawList& list, eng::TextureCache& textures) {
  last_draw_calls_ = 0;
  const int w = list.target_width, h = list.target_height;
  if (w <= 0 || h <= 0) {
    target_.reset();
    return;
  }
  if (!target_ || target_->surface->w != w || target_->surface->h != h) {
    target_.reset();
    auto target = std::make_unique<Target>();
    target->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target->surface) return;
    target->renderer.reset(SDL_CreateSoftwareRenderer(target->surface.get()));
    if (!target->renderer) return;
    target->painter = std::make_unique<Painter>(target->renderer.get(), /*smooth=*/false);
    target_ = std::move(target);
  }
  last_draw_calls_ = target_->painter->paint(list, textures);
  SDL_RenderFlush(target_->renderer.get());
}

eng::Image SoftwareRenderer::pixels() const {
  if (!target_) return {};
  return image_from_surface(target_->surface.get()).value_or(eng::Image{});
}

bool SoftwareRenderer::save_png(const std::string& path, std::string* error) const {
  if (!target_) {
    if (error) *error = "nothing drawn";
    return false;
  }
  if (IMG_SavePNG(target_->surface.get(), path.c_str()) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

bool save_shot(const eng::DrawList& list, eng::TextureCache& textures, const std::string& png_path,
               std::string* error) {
  if (list.target_width <= 0 || list.target_height <= 0) {
    if (error) *error = "the frame has no size";
    return false;
  }
  SoftwareRenderer renderer;
  renderer.draw(list, textures);
  return renderer.save_png(png_path, error);
}

std::optional<eng::Image> decode_image(const std::vector<std::uint8_t>& bytes) {
  SurfacePtr surface = decode_to_surface(bytes);
  if (!surface) return std::nullopt;
  return image_from_surface(surface.get());
}

}  // namespace sdl

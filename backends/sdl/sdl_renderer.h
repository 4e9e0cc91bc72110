// Renderers of the SDL backend: the window's (SdlRenderer, over an accelerated or software
// SDL_Renderer) and the software one over an RGBA surface (SoftwareRenderer, for shots and
// benchmarks; needs no video driver). Both draw every batch as textured triangles.
// Depends on: SDL2 and SDL2_image, the painter, engine/services (image, renderer).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/image.h"
#include "engine/services/renderer.h"

struct SDL_Renderer;

namespace sdl {

class Painter;

// Draws on a window's SDL_Renderer (not owned; it must outlive this object).
class SdlRenderer : public eng::Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  // Paints the list and presents it.
  void draw(const eng::DrawList& list, eng::TextureCache& textures) override;
  int last_draw_calls() const override { return last_draw_calls_; }

  // The two halves of `draw`, so the desktop loop can put its toasts over the frame.
  void paint(const eng::DrawList& list, eng::TextureCache& textures);
  void present();
  // Its painter: uploads of pictures decoded ahead, releases, resident bytes.
  Painter& painter() { return *painter_; }

 private:
  std::unique_ptr<Painter> painter_;
  int last_draw_calls_ = 0;
};

// Draws into an RGBA32 surface in memory with SDL's software renderer. The surface takes the
// list's target size on each draw.
class SoftwareRenderer : public eng::Renderer {
 public:
  SoftwareRenderer();
  ~SoftwareRenderer() override;

  void draw(const eng::DrawList& list, eng::TextureCache& textures) override;
  int last_draw_calls() const override { return last_draw_calls_; }

  // The pixels of the last frame drawn (straight-alpha RGBA, rows top to bottom).
  eng::Image pixels() const;
  // Writes the last frame as a PNG; false (with the reason in `error`) when it cannot.
  bool save_png(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Target;
  std::unique_ptr<Target> target_;
  int last_draw_calls_ = 0;
};

// Renders `list` with the software renderer and writes it as a PNG at `png_path`.
// False, with the reason in `error`, when the list has no size or the file cannot be written.
bool save_shot(const eng::DrawList& list, eng::TextureCache& textures, const std::string& png_path,
               std::string* error = nullptr);

// Decodes a PNG into straight-alpha RGBA pixels; nothing for what decode_to_surface refuses.
std::optional<eng::Image> decode_image(const std::vector<std::uint8_t>& bytes);

}  // namespace sdl

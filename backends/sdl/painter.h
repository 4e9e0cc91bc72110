// Rasterises a DrawList on any SDL_Renderer (a window's or a software one over a surface):
// uploads what the texture cache hands it for a texture it does not hold (TextureCache::
// pixels_for), then issues one SDL_RenderGeometry per run of batches that share texture and
// blend mode. Internal to the SDL backend.
// Opacity and tint live in the vertex colours: geometry ignores a texture's colour and alpha mod.
// On SDL's software renderer the triangles go through software_geometry.h first.
// The cache's upload queue (pixels that came ahead of their first draw) is sent here: a slice a
// frame, a big picture in bands of rows over several frames, or whole at its first draw; a
// picture the cache decodes at the painter's question is the frame's own work, and counted as
// such. A run of a fully opaque picture drawn at full opacity goes without blending. Textures the
// cache releases are dropped at the next paint. Depends on: SDL2 and SDL2_image (decode_to_
// surface), the SDL handles, software geometry, the texture cache and engine/runtime/png.h.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/software_geometry.h"
#include "engine/services/image.h"
#include "engine/services/renderer.h"

namespace eng {
struct Texture;
}

namespace sdl {

// An SDL texture from straight-alpha RGBA pixels; null when the image is empty or malformed or
// the renderer refuses it.
TexturePtr texture_from_image(SDL_Renderer* renderer, const eng::Image& image);

// Decodes PNG bytes into an RGBA32 surface; null when they are not a picture, or fail the header
// checks of engine/runtime/png.h (larger than eng::kLargestImageSide, too little data).
SurfacePtr decode_to_surface(const std::vector<std::uint8_t>& bytes);
// Straight-alpha RGBA pixels of a surface of any format.
std::optional<eng::Image> image_from_surface(SDL_Surface* surface);

class Painter {
 public:
  // `smooth`: textures sample linearly (the window); otherwise nearest (shots stay exact).
  Painter(SDL_Renderer* renderer, bool smooth);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the target to opaque black and draws the list; returns the draw calls issued.
  // Does not present.
  int paint(const eng::DrawList& list, eng::TextureCache& textures);
  // Drops every realised texture (the renderer is about to change, or a new cache is used).
  void forget_textures();
  SDL_Renderer* renderer() const { return renderer_; }

  // Each paint first uploads the cache's queue, oldest first, until `seconds` have been spent
  // (one band may overrun it); 0, the default, leaves them to their first draw.
  void set_upload_slice(double seconds) { upload_slice_ = seconds; }
  // Draws one triangle in each blend mode, textured and not, and flushes them, so that the driver
  // compiles its shaders now rather than in the first frames that need them. The next paint
  // clears what it drew.
  void warm_up();
  // True when texture `id` has been realised and not released.
  bool holds(eng::TextureId id) const { return realised_.count(id) != 0; }
  // Bytes of the realised textures (4 a pixel).
  std::size_t resident_bytes() const;

  // The frame thread's texture work since the last take_work().
  struct Work {
    int uploads = 0;  // textures uploaded from pixels decoded or made ahead
    double upload_seconds = 0;
    int decodes = 0;  // pictures decoded here, at first draw
    double decode_seconds = 0;
  };
  Work take_work();

 private:
  struct Realised {
    TexturePtr texture;         // null: draw the checker
    std::uint32_t version = 0;  // the cache's version of the texture realised
    bool opaque = false;        // every pixel opaque: drawn at full opacity, blending is not needed
    std::shared_ptr<const eng::Image> unsent;  // pixels handed by the cache, not all sent yet
    int rows_sent = 0;
    // Whose work sending them is, in take_work(): pixels that came ahead count as uploads, a
    // picture decoded at its first draw as that decode; a memory texture made where it was
    // first needed as neither.
    enum class Source { ahead, decoded_here, made_here } source = Source::ahead;
    std::size_t bytes = 0;  // 4 a pixel of the texture
  };
  // The entry of texture `id`, realised (or realised again) when needed; null for an unknown id.
  Realised* entry_for(eng::TextureId id, eng::TextureCache& textures);
  // The entry ready to draw, its rows all uploaded; null when there is nothing to draw.
  const Realised* realised_for(eng::TextureId id, eng::TextureCache& textures);
  // Uploads rows of `r.unsent` in bands until they are all sent or `budget_seconds` are spent,
  // one band at least; a band fits the budget at the upload speed last seen, and holds at least
  // kMinBandRows rows. When all are sent the cache hears that texture `id` is uploaded (true).
  bool send_rows(eng::TextureId id, Realised& r, eng::TextureCache& textures,
                 double budget_seconds);
  Realised realise(const eng::Texture& t, eng::TextureCache& textures);
  // Drops the textures the cache released since the last paint.
  void drop_released(const eng::TextureCache& textures);
  SDL_Texture* checker();
  // The upload slice of a paint, over the cleared target.
  void upload_waiting(eng::TextureCache& textures);
  // Draws one almost transparent pixel of `texture` at the target's corner, where the frame
  // covers it: drivers (Mesa's llvmpipe among them) finish a texture's set-up at its first draw,
  // and this moves that cost into the upload slice instead of the frame that shows the picture.
  void warm(SDL_Texture* texture);
  // Realised ids belong to one cache: another one drops them all.
  void use_cache(const eng::TextureCache& textures);

  // True when every vertex the run's indices name is at full opacity.
  static bool run_opaque(const eng::DrawList& list, std::size_t first, std::size_t count);
  // Issues one draw call for the run of indices `count` long from `first`.
  void draw_run(SDL_Texture* texture, const eng::DrawList& list, std::size_t first,
                std::size_t count, float scale_x, float scale_y);

  SDL_Renderer* renderer_ = nullptr;
  bool smooth_ = false;
  bool software_ = false;      // SDL's software rasteriser, which needs the geometry reworked
  SoftwareGeometry reworked_;  // scratch for it, kept to spare allocations
  const eng::TextureCache* cache_ = nullptr;  // the cache the realised ids belong to
  std::unordered_map<eng::TextureId, Realised> realised_;
  TexturePtr checker_;
  Work work_;
  double upload_slice_ = 0;
  std::uint32_t releases_seen_ = 0;       // the cache's releases() at the last paint
  double upload_bytes_per_second_ = 1e9;  // a guess until the first band is timed
  static constexpr int kMinBandRows = 16;
};

}  // namespace sdl

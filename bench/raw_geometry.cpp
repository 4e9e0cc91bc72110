// The floor of the software renderer; see raw_geometry.h.
#include "bench/raw_geometry.h"

#include <SDL.h>

#include <unordered_map>

#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/sdl_renderer.h"

namespace bench {

namespace {

using sdl::TexturePtr;

SDL_BlendMode blend_mode(eng::Blend blend) {
  return blend == eng::Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// A plain white square stands in for a picture that cannot be decoded.
eng::Image white_square() {
  eng::Image image;
  image.width = image.height = 8;
  image.rgba.assign(8 * 8 * 4, 255);
  return image;
}

}  // namespace

struct RawGeometry::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<eng::TextureId, TexturePtr> textures;

  // Textures first, then the renderer that made them, then its surface.
  ~Impl() {
    textures.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  TexturePtr make(const eng::Image& image) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   image.width, image.height));
    if (!t) return nullptr;
    SDL_UpdateTexture(t.get(), nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
  }
};

RawGeometry::RawGeometry() : impl_(std::make_unique<Impl>()) {}
RawGeometry::~RawGeometry() = default;

void RawGeometry::prepare(const eng::DrawList& list, eng::TextureCache& textures) {
  Impl& m = *impl_;
  if (!m.surface || m.surface->w != list.target_width || m.surface->h != list.target_height) {
    m.textures.clear();
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.surface) SDL_FreeSurface(m.surface);
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, list.target_width, list.target_height, 32,
                                               SDL_PIXELFORMAT_RGBA32);
    m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
  }
  if (!m.renderer) return;
  for (const eng::DrawBatch& b : list.batches) {
    if (b.texture == eng::kNoTexture || m.textures.count(b.texture)) continue;
    const eng::Texture* t = textures.find(b.texture);
    const eng::TextureCache::Handout handout =
        t ? textures.pixels_for(t->id) : eng::TextureCache::Handout{};
    m.textures[b.texture] = m.make(handout.pixels ? *handout.pixels : white_square());
  }
}

int RawGeometry::draw(const eng::DrawList& list) {
  Impl& m = *impl_;
  if (!m.renderer) return 0;
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const int vertex_count = static_cast<int>(list.vertices.size());
  int calls = 0;
  for (const eng::DrawBatch& batch : list.batches) {
    if (batch.index_count == 0) continue;
    SDL_Texture* texture = nullptr;
    if (auto it = m.textures.find(batch.texture); it != m.textures.end())
      texture = it->second.get();
    if (texture)
      SDL_SetTextureBlendMode(texture, blend_mode(batch.blend));
    else
      SDL_SetRenderDrawBlendMode(m.renderer, blend_mode(batch.blend));
    SDL_RenderGeometry(m.renderer, texture, vertices, vertex_count,
                       list.indices.data() + batch.first_index,
                       static_cast<int>(batch.index_count));
    ++calls;
  }
  SDL_RenderFlush(m.renderer);
  return calls;
}

}  // namespace bench

// Rasterising DrawLists on an SDL_Renderer; see painter.h.
#include "backends/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/runtime/png.h"
#include "engine/runtime/textures.h"

namespace sdl {

// The engine's vertex is laid out like SDL_Vertex so a whole list goes to SDL unchanged.
static_assert(sizeof(eng::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(eng::Vertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(eng::Vertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(eng::Vertex, r) == offsetof(SDL_Vertex, color.r));
static_assert(offsetof(eng::Vertex, a) == offsetof(SDL_Vertex, color.a));
static_assert(offsetof(eng::Vertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(eng::Vertex, v) == offsetof(SDL_Vertex, tex_coord.y));

namespace {

SDL_BlendMode blend_mode(eng::Blend blend) {
  return blend == eng::Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool image_is_whole(const eng::Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// One almost transparent triangle over the target's corner pixel, where the frame covers it.
struct CornerTriangle {
  SDL_Vertex v[3] = {};
  CornerTriangle() {
    v[1].position.x = 1;
    v[2].position.y = 1;
    for (SDL_Vertex& each : v) each.color = {255, 255, 255, 1};
  }
};

double seconds_since(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

TexturePtr texture_from_image(SDL_Renderer* renderer, const eng::Image& image) {
  if (!image_is_whole(image)) return nullptr;
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height));
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

SurfacePtr decode_to_surface(const std::vector<std::uint8_t>& bytes) {
  // SDL_image allocates whatever the header claims: only a plausible PNG of a size any renderer
  // takes goes on to it.
  if (!eng::read_png_size(bytes.data(), bytes.size())) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SurfacePtr decoded(IMG_Load_RW(rw, 1));
  if (!decoded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::optional<eng::Image> image_from_surface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
    surface = converted.get();
  }
  eng::Image image;
  image.width = surface->w;
  image.height = surface->h;
  if (surface->w <= 0 || surface->h <= 0)
    return image;  // nothing to copy, and no buffer to copy to
  const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
  image.rgba.resize(row * surface->h);
  if (SDL_LockSurface(surface) != 0) return std::nullopt;
  const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(image.rgba.data() + row * y, src + static_cast<std::size_t>(surface->pitch) * y,
                row);
  }
  SDL_UnlockSurface(surface);
  return image;
}

Painter::Painter(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Painter::~Painter() = default;

void Painter::forget_textures() {
  realised_.clear();
  checker_.reset();
}

SDL_Texture* Painter::checker() {
  if (!checker_) {
    checker_ = texture_from_image(renderer_, eng::checker_image());
    if (checker_) SDL_SetTextureScaleMode(checker_.get(), SDL_ScaleModeNearest);
  }
  return checker_.get();
}

Painter::Realised Painter::realise(const eng::Texture& t, eng::TextureCache& textures) {
  Realised r;
  r.version = t.version;
  const Uint64 start = SDL_GetPerformanceCounter();
  const eng::TextureCache::Handout handout = textures.pixels_for(t.id);
  if (handout.decoded_now) {
    ++work_.decodes;
    work_.decode_seconds += seconds_since(start);
    r.source = Realised::Source::decoded_here;
  } else if (!t.file) {
    r.source = Realised::Source::made_here;  // until the upload slice takes it
  }
  if (!handout.pixels) return r;  // the cache reported it
  const eng::Image& image = *handout.pixels;
  r.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    image.width, image.height));
  if (!r.texture) {
    textures.report_decode_failure(t);
    textures.uploaded(t.id);  // given up on: never wait on it again
    return r;
  }
  SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
  // The checker keeps its hard squares wherever it is drawn.
  SDL_SetTextureScaleMode(r.texture.get(),
                          smooth_ && !t.placeholder ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  r.opaque = handout.opaque;
  r.unsent = handout.pixels;
  r.bytes = static_cast<std::size_t>(image.width) * image.height * 4;
  return r;
}

Painter::Realised* Painter::entry_for(eng::TextureId id, eng::TextureCache& textures) {
  const eng::Texture* t = textures.find(id);
  if (!t) return nullptr;
  auto it = realised_.find(id);
  // A key can be given new pixels (a label's text changed), or released and wanted again.
  if (it == realised_.end() || it->second.version != t->version) {
    it = realised_.insert_or_assign(id, realise(*t, textures)).first;
  }
  return &it->second;
}

const Painter::Realised* Painter::realised_for(eng::TextureId id, eng::TextureCache& textures) {
  Realised* r = entry_for(id, textures);
  if (!r || !r->texture) return nullptr;
  // Drawn before the slices got through it: the frame waits for the rest of its rows.
  if (r->unsent) send_rows(id, *r, textures, std::numeric_limits<double>::infinity());
  return r;
}

bool Painter::send_rows(eng::TextureId id, Realised& r, eng::TextureCache& textures,
                        double budget_seconds) {
  const eng::Image& image = *r.unsent;
  const int row_bytes = image.width * 4;
  // At least one band, so that every slice makes progress however little time it has.
  for (bool first = true; r.rows_sent < image.height && (first || budget_seconds > 0);
       first = false) {
    int rows = image.height - r.rows_sent;
    if (std::isfinite(budget_seconds)) {
      const double fit = budget_seconds * upload_bytes_per_second_ / row_bytes;
      rows =
          std::clamp(fit < rows ? static_cast<int>(fit) : rows, std::min(kMinBandRows, rows), rows);
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const SDL_Rect band{0, r.rows_sent, image.width, rows};
    SDL_UpdateTexture(r.texture.get(), &band,
                      image.rgba.data() + static_cast<std::size_t>(r.rows_sent) * row_bytes,
                      row_bytes);
    const double spent = seconds_since(start);
    if (spent > 0) upload_bytes_per_second_ = static_cast<double>(rows) * row_bytes / spent;
    if (r.source == Realised::Source::ahead) work_.upload_seconds += spent;
    if (r.source == Realised::Source::decoded_here) work_.decode_seconds += spent;
    budget_seconds -= spent;
    r.rows_sent += rows;
  }
  if (r.rows_sent < image.height) return false;
  r.unsent.reset();
  if (r.source == Realised::Source::ahead) ++work_.uploads;
  textures.uploaded(id);
  return true;
}

void Painter::use_cache(const eng::TextureCache& textures) {
  if (&textures == cache_) return;
  forget_textures();
  cache_ = &textures;
  releases_seen_ = textures.releases();
}

void Painter::drop_released(const eng::TextureCache& textures) {
  if (textures.releases() == releases_seen_) return;
  releases_seen_ = textures.releases();
  for (auto it = realised_.begin(); it != realised_.end();) {
    const eng::Texture* t = textures.find(it->first);
    if (!t || t->version != it->second.version) {
      it = realised_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::upload_waiting(eng::TextureCache& textures) {
  const Uint64 start = SDL_GetPerformanceCounter();
  for (bool first = true; first || seconds_since(start) < upload_slice_; first = false) {
    if (textures.upload_queue().empty()) break;
    const eng::TextureId id = textures.upload_queue().front();
    Realised* r = entry_for(id, textures);
    if (!r || !r->texture || !r->unsent) {  // held already, or failed: nothing to send
      textures.uploaded(id);
      continue;
    }
    r->source = Realised::Source::ahead;
    if (send_rows(id, *r, textures, upload_slice_ - seconds_since(start))) warm(r->texture.get());
  }
}

void Painter::warm(SDL_Texture* texture) {
  const CornerTriangle corner;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, corner.v, 3, nullptr, 0);
}

void Painter::warm_up() {
  const CornerTriangle corner;
  SDL_Texture* texture = checker();
  for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE}) {
    if (texture) {
      SDL_SetTextureBlendMode(texture, mode);
      SDL_RenderGeometry(renderer_, texture, corner.v, 3, nullptr, 0);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, nullptr, corner.v, 3, nullptr, 0);
  }
  SDL_RenderFlush(renderer_);
}

std::size_t Painter::resident_bytes() const {
  std::size_t total = 0;
  for (const auto& entry : realised_) total += entry.second.texture ? entry.second.bytes : 0;
  return total;
}

Painter::Work Painter::take_work() { return std::exchange(work_, Work{}); }

bool Painter::run_opaque(const eng::DrawList& list, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i) {
    const int v = list.indices[i];
    if (v < 0 || static_cast<std::size_t>(v) >= list.vertices.size() || list.vertices[v].a != 255) {
      return false;
    }
  }
  return true;
}

int Painter::paint(const eng::DrawList& list, eng::TextureCache& textures) {
  use_cache(textures);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // The list is built for the window's pixel size; should they differ for a frame (a resize in
  // flight), stretch it rather than crop it.
  float scale_x = 1.0f, scale_y = 1.0f;
  if (list.target_width > 0 && list.target_height > 0 && out_w > 0 && out_h > 0) {
    scale_x = static_cast<float>(out_w) / list.target_width;
    scale_y = static_cast<float>(out_h) / list.target_height;
    SDL_RenderSetScale(renderer_, scale_x, scale_y);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drop_released(textures);
  if (upload_slice_ > 0) upload_waiting(textures);

  const std::size_t index_total = list.indices.size();
  int calls = 0;
  std::size_t i = 0;
  while (i < list.batches.size()) {
    const eng::DrawBatch& first = list.batches[i];
    std::size_t count = first.index_count;
    std::size_t j = i + 1;
    // Neighbouring batches of one texture and blend whose indices follow on draw as one call.
    while (j < list.batches.size() && list.batches[j].texture == first.texture &&
           list.batches[j].blend == first.blend &&
           list.batches[j].first_index == first.first_index + count) {
      count += list.batches[j].index_count;
      ++j;
    }
    i = j;
    if (count == 0 || first.first_index > index_total || count > index_total - first.first_index) {
      continue;  // an empty or malformed batch draws nothing
    }
    SDL_Texture* texture = nullptr;
    if (first.texture != eng::kNoTexture) {
      const Realised* r = realised_for(first.texture, textures);
      texture = r ? r->texture.get() : checker();
      // An opaque backdrop at full opacity looks the same unblended, and costs less to fill.
      const bool unblended = r && r->opaque && first.blend == eng::Blend::alpha &&
                             run_opaque(list, first.first_index, count);
      if (texture)
        SDL_SetTextureBlendMode(texture, unblended ? SDL_BLENDMODE_NONE : blend_mode(first.blend));
    }
    if (!texture) {
      SDL_SetRenderDrawBlendMode(renderer_, blend_mode(first.blend));
    }
    draw_run(texture, list, first.first_index, count, scale_x, scale_y);
    ++calls;
  }
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  return calls;
}

void Painter::draw_run(SDL_Texture* texture, const eng::DrawList& list, std::size_t first,
                       std::size_t count, float scale_x, float scale_y) {
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const int vertex_count = static_cast<int>(list.vertices.size());
  const int* indices = list.indices.data() + first;
  if (!software_) {
    SDL_RenderGeometry(renderer_, texture, vertices, vertex_count, indices,
                       static_cast<int>(count));
    return;
  }
  int texture_w = 0, texture_h = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texture_w, &texture_h);
  reworked_.clear();
  append_software_geometry(vertices, vertex_count, indices, static_cast<int>(count), texture_w,
                           texture_h, scale_x, scale_y, reworked_);
  if (reworked_.indices.empty()) return;
  SDL_RenderGeometry(renderer_, texture, reworked_.vertices.data(),
                     static_cast<int>(reworked_.vertices.size()), reworked_.indices.data(),
                     static_cast<int>(reworked_.indices.size()));
}

}  // namespace sdl

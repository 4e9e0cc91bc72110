// Renderer service: draws one frame's vertex batches. The engine turns the node tree into a
// DrawList (textured triangles in window pixels, y down, batched by texture and blend mode);
// a renderer only rasterises it, realising textures from the texture cache on first use.
// Depends on: the standard library only; implemented in backends/.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class TextureCache;

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class Blend : std::uint8_t { alpha, additive };

// Same layout as SDL_Vertex (position, colour, texture coordinate), so a backend can pass the
// array through unchanged.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

struct DrawBatch {
  TextureId texture = kNoTexture;  // kNoTexture draws the vertex colours untextured
  Blend blend = Blend::alpha;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

struct DrawList {
  int target_width = 0;   // pixels
  int target_height = 0;  // pixels
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawBatch> batches;

  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the list over a cleared target and presents it. Textures are looked up in `textures`
  // by id; one that fails to decode is reported there once and drawn as its placeholder.
  virtual void draw(const DrawList& list, TextureCache& textures) = 0;
  // Draw calls issued by the last `draw` (one per batch after merging), for benchmarks.
  virtual int last_draw_calls() const = 0;
};

}  // namespace eng

// Textured triangles rewritten for SDL's software renderer (the one of SDL 2.26 and near it),
// whose triangle rasteriser goes wrong on two counts: it keeps a texel coordinate times eight
// times the triangle's area in a 32-bit int, which wraps on big triangles (a full-screen backdrop
// comes out with shifted, wrapped columns and a seam), and it squeezes every triangle's texture
// one texel short (the right and bottom halves shift by a pixel). Its own path for axis-aligned
// rectangles is exact, but SDL takes it only for two triangles that share the top-left to
// bottom-right diagonal. So: axis-aligned, evenly coloured quads are handed over in that order,
// on whole pixels; every other textured triangle goes as triangles, cut into pieces small enough
// not to wrap. Internal to the SDL backend; the accelerated renderers need none of this.
// Depends on: SDL2 (SDL_Vertex).
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

struct SoftwareGeometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends to `out` the triangles `indices[0, index_count)` over `vertices`, for a texture of
// `texture_w` x `texture_h` texels on a renderer whose scale is `scale_x`, `scale_y` (output
// pixels per list pixel). Indices outside the vertices are skipped.
void append_software_geometry(const SDL_Vertex* vertices, int vertex_count, const int* indices,
                              int index_count, int texture_w, int texture_h, float scale_x,
                              float scale_y, SoftwareGeometry& out);

}  // namespace sdl

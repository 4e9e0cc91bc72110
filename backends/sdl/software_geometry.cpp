// Textured triangles rewritten for SDL's software renderer; see software_geometry.h.
#include "backends/sdl/software_geometry.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// The rasteriser keeps (texel coordinate) x (4 x the cross product of the triangle's edges, in
// whole pixels) in an int. A quarter of the int's range leaves room for the rounding of the
// vertices to whole pixels.
constexpr double kTexelAreaLimit = 536870912.0;  // 2^29
// Pieces a triangle's edges are cut into at most: enough for a texture of 8192 texels over a
// window of 8192 pixels; anything bigger is a fault upstream and is not worth the memory.
constexpr int kMaxPieces = 64;

bool same_colour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool in_unit_range(float t) { return t >= 0.0f && t <= 1.0f; }

// The corners, in the window (y down), of two triangles that tile an axis-aligned rectangle.
struct Rectangle {
  const SDL_Vertex* tl = nullptr;
  const SDL_Vertex* tr = nullptr;
  const SDL_Vertex* br = nullptr;
  const SDL_Vertex* bl = nullptr;
};

// Two triangles (six indices) that share two corners.
bool is_pair(const int* t) {
  int shared = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 3; j < 6; ++j) shared += t[i] == t[j];
  }
  return shared == 2;
}

// The two triangles of a pair tile an axis-aligned rectangle when they share its diagonal and
// their own corners are the other two. They can go through SDL's rectangle path when they are of
// one colour and the texture runs along the axes without turning a quarter (that path mirrors a
// picture but cannot turn it) and covers at least a texel each way.
bool as_rectangle(const SDL_Vertex* v, const int* t, int texture_w, int texture_h, Rectangle* out) {
  int shared[2] = {-1, -1}, own[2] = {-1, -1};
  int n_shared = 0;
  for (int i = 0; i < 3; ++i) {
    const bool in_second = t[i] == t[3] || t[i] == t[4] || t[i] == t[5];
    if (in_second && n_shared < 2) {
      shared[n_shared++] = t[i];
    } else if (!in_second) {
      own[0] = t[i];
    }
  }
  for (int j = 3; j < 6; ++j) {
    if (t[j] != shared[0] && t[j] != shared[1]) own[1] = t[j];
  }
  if (n_shared != 2 || own[0] < 0 || own[1] < 0 || own[0] == own[1]) return false;
  const SDL_FPoint p = v[shared[0]].position, q = v[shared[1]].position;
  if (p.x == q.x || p.y == q.y) return false;  // they share a side, not the diagonal
  const SDL_FPoint a = v[own[0]].position, b = v[own[1]].position;
  const bool corners = (a.x == p.x && a.y == q.y && b.x == q.x && b.y == p.y) ||
                       (a.x == q.x && a.y == p.y && b.x == p.x && b.y == q.y);
  if (!corners) return false;

  const float min_x = std::min(p.x, q.x), min_y = std::min(p.y, q.y);
  for (int index : {shared[0], shared[1], own[0], own[1]}) {
    const SDL_Vertex* corner = &v[index];
    const bool left = corner->position.x == min_x, top = corner->position.y == min_y;
    (top ? (left ? out->tl : out->tr) : (left ? out->bl : out->br)) = corner;
  }
  const Rectangle& r = *out;
  if (!same_colour(r.tl->color, r.tr->color) || !same_colour(r.tl->color, r.br->color) ||
      !same_colour(r.tl->color, r.bl->color)) {
    return false;
  }
  const SDL_FPoint tl = r.tl->tex_coord, tr = r.tr->tex_coord, br = r.br->tex_coord,
                   bl = r.bl->tex_coord;
  if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y) return false;
  for (float t : {tl.x, tl.y, br.x, br.y}) {
    if (!in_unit_range(t)) return false;
  }
  // SDL reads the source rectangle in whole texels; an empty one would fill untextured.
  return static_cast<int>(tl.x * texture_w) != static_cast<int>(br.x * texture_w) &&
         static_cast<int>(tl.y * texture_h) != static_cast<int>(br.y * texture_h);
}

// The rectangle on whole output pixels (those whose centres it covers), corners in the order
// top left, bottom left, bottom right, top right, so that SDL's own rectangle path draws it.
void append_rectangle(const Rectangle& r, float scale_x, float scale_y, SoftwareGeometry& out) {
  auto snap = [](float p, float scale) { return std::ceil(p * scale - 0.5f) / scale; };
  const float x0 = snap(r.tl->position.x, scale_x), x1 = snap(r.br->position.x, scale_x);
  const float y0 = snap(r.tl->position.y, scale_y), y1 = snap(r.br->position.y, scale_y);
  if (!(x1 > x0) || !(y1 > y0)) return;  // covers no pixel centre
  const int base = static_cast<int>(out.vertices.size());
  auto corner = [&](const SDL_Vertex* v, float x, float y) {
    SDL_Vertex c = *v;
    c.position = {x, y};
    out.vertices.push_back(c);
  };
  corner(r.tl, x0, y0);
  corner(r.bl, x0, y1);
  corner(r.br, x1, y1);
  corner(r.tr, x1, y0);
  for (int i : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + i);
}

// How many pieces each edge of the triangle is cut into so that no piece wraps.
int pieces_for(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texture_w,
               int texture_h, float scale_x, float scale_y) {
  const double cross =
      std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
               static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x)) *
      scale_x * scale_y;
  double texel = 0;
  for (const SDL_Vertex* v : {&a, &b, &c}) {
    texel = std::max({texel, std::abs(static_cast<double>(v->tex_coord.x) * texture_w),
                      std::abs(static_cast<double>(v->tex_coord.y) * texture_h)});
  }
  const double load = 4.0 * cross * (texel + 1.0);
  if (!std::isfinite(load)) return 0;
  if (load <= kTexelAreaLimit) return 1;
  return static_cast<int>(
      std::min<double>(kMaxPieces, std::ceil(std::sqrt(load / kTexelAreaLimit))));
}

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float s, float t) {
  // Kept within the corners' values: SDL refuses a whole call over a texture coordinate a
  // rounding error below zero.
  auto mix = [&](float pa, float pb, float pc) {
    return std::clamp(pa + (pb - pa) * s + (pc - pa) * t, std::min({pa, pb, pc}),
                      std::max({pa, pb, pc}));
  };
  auto mix8 = [&](Uint8 pa, Uint8 pb, Uint8 pc) {
    return static_cast<Uint8>(std::clamp(std::lround(mix(pa, pb, pc)), 0L, 255L));
  };
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x, c.position.x),
                mix(a.position.y, b.position.y, c.position.y)};
  v.color = {mix8(a.color.r, b.color.r, c.color.r), mix8(a.color.g, b.color.g, c.color.g),
             mix8(a.color.b, b.color.b, c.color.b), mix8(a.color.a, b.color.a, c.color.a)};
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                 mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)};
  return v;
}

// The triangle cut into pieces x pieces smaller ones. Each goes with vertices of its own: SDL
// looks for rectangles among triangles that share corners, and would take a quarter-turned
// picture for an unturned one.
void append_triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pieces,
                     SoftwareGeometry& out) {
  const float step = 1.0f / static_cast<float>(pieces);
  auto point = [&](int i, int j) { return lerp(a, b, c, i * step, j * step); };
  auto emit = [&](const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) {
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {p, q, r});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
  };
  if (pieces == 1) {
    emit(a, b, c);
    return;
  }
  for (int j = 0; j < pieces; ++j) {
    for (int i = 0; i + j < pieces; ++i) {
      emit(point(i, j), point(i + 1, j), point(i, j + 1));
      if (i + j + 2 <= pieces) emit(point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
  }
}

bool valid_triangle(const int* t, int vertex_count) {
  for (int i = 0; i < 3; ++i) {
    if (t[i] < 0 || t[i] >= vertex_count) return false;
  }
  return true;
}

}  // namespace

void append_software_geometry(const SDL_Vertex* vertices, int vertex_count, const int* indices,
                              int index_count, int texture_w, int texture_h, float scale_x,
                              float scale_y, SoftwareGeometry& out) {
  const bool textured = texture_w > 0 && texture_h > 0;
  int i = 0;
  while (i + 3 <= index_count) {
    const int* t = indices + i;
    const bool pair = i + 6 <= index_count && valid_triangle(t, vertex_count) &&
                      valid_triangle(t + 3, vertex_count) && is_pair(t);
    Rectangle rect;
    if (pair && textured && as_rectangle(vertices, t, texture_w, texture_h, &rect)) {
      append_rectangle(rect, scale_x, scale_y, out);
      i += 6;
      continue;
    }
    // The two halves of a quad are cut alike, so their shared edge gets the same points.
    const int triangles = pair ? 2 : 1;
    int pieces = 1;
    for (int k = 0; k < triangles && textured; ++k) {
      const int* u = t + 3 * k;
      if (!valid_triangle(u, vertex_count)) continue;
      const int p = pieces_for(vertices[u[0]], vertices[u[1]], vertices[u[2]], texture_w, texture_h,
                               scale_x, scale_y);
      pieces = p == 0 || pieces == 0 ? 0 : std::max(pieces, p);
    }
    for (int k = 0; k < triangles && pieces > 0; ++k) {
      const int* u = t + 3 * k;
      if (valid_triangle(u, vertex_count)) {
        append_triangle(vertices[u[0]], vertices[u[1]], vertices[u[2]], pieces, out);
      }
    }
    i += 3 * triangles;
  }
}

}  // namespace sdl

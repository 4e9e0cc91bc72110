// Quads into draw lists, merged into batches by texture and blend; quads wholly off the target
// are left out.
#include "engine/runtime/draw_list.h"

namespace eng {
namespace {

// True when all four corners lie beyond the same edge of the target, so no part of the quad
// (a convex shape inside the corners' hull) can reach it, whatever its rotation or shear. A
// quad that passes the corner of the target diagonally has corners beyond different edges and
// is kept. A target of unknown size (0) keeps everything.
bool wholly_off_target(const DrawList& list, const Vec2 (&corners)[4]) {
  if (list.target_width <= 0 || list.target_height <= 0) return false;
  const auto w = static_cast<float>(list.target_width);
  const auto h = static_cast<float>(list.target_height);
  bool left = true, right = true, above = true, below = true;
  for (const Vec2& c : corners) {
    left = left && c.x < 0;
    right = right && c.x > w;
    above = above && c.y < 0;
    below = below && c.y > h;
  }
  return left || right || above || below;
}

void corners_of(const Affine& to_window, const Rect& rect, Vec2 (&out)[4]) {
  // Bottom left, bottom right, top right, top left (node space, y up).
  out[0] = to_window.apply(Vec2{rect.min_x(), rect.min_y()});
  out[1] = to_window.apply(Vec2{rect.max_x(), rect.min_y()});
  out[2] = to_window.apply(Vec2{rect.max_x(), rect.max_y()});
  out[3] = to_window.apply(Vec2{rect.min_x(), rect.max_y()});
}

}  // namespace

bool off_target(const DrawList& list, const Affine& to_window, const Rect& rect) {
  Vec2 corners[4];
  corners_of(to_window, rect, corners);
  return wholly_off_target(list, corners);
}

void append_quad(DrawList& list, TextureId texture, Blend blend, const Affine& to_window,
                 const Rect& rect, QuadColor color, float u0, float v0, float u1, float v1) {
  Vec2 corners[4];
  corners_of(to_window, rect, corners);
  // Parked controls (moved far off the screen to hide them) cost no vertices.
  if (wholly_off_target(list, corners)) return;

  const int base = static_cast<int>(list.vertices.size());
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v1, v1, v0, v0};
  for (int i = 0; i < 4; ++i) {
    Vertex out;
    out.x = corners[i].x;
    out.y = corners[i].y;
    out.r = color.r, out.g = color.g, out.b = color.b, out.a = color.a;
    out.u = us[i];
    out.v = vs[i];
    list.vertices.push_back(out);
  }
  const std::uint32_t first = static_cast<std::uint32_t>(list.indices.size());
  for (int i : {0, 1, 2, 0, 2, 3}) list.indices.push_back(base + i);

  if (!list.batches.empty()) {
    DrawBatch& last = list.batches.back();
    if (last.texture == texture && last.blend == blend &&
        last.first_index + last.index_count == first) {
      last.index_count += 6;
      return;
    }
  }
  DrawBatch batch;
  batch.texture = texture;
  batch.blend = blend;
  batch.first_index = first;
  batch.index_count = 6;
  list.batches.push_back(batch);
}

}  // namespace eng

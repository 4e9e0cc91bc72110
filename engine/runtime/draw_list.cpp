// Quads into draw lists, merged into batches by texture and blend.
#include "engine/runtime/draw_list.h"

namespace eng {

void append_quad(DrawList& list, TextureId texture, Blend blend, const Affine& to_window,
                 const Rect& rect, QuadColor color, float u0, float v0, float u1, float v1) {
  const int base = static_cast<int>(list.vertices.size());
  auto vertex = [&](float x, float y, float u, float v) {
    Vec2 p = to_window.apply(Vec2{x, y});
    Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.r = color.r, out.g = color.g, out.b = color.b, out.a = color.a;
    out.u = u;
    out.v = v;
    list.vertices.push_back(out);
  };
  // Bottom left, bottom right, top right, top left (node space, y up).
  vertex(rect.min_x(), rect.min_y(), u0, v1);
  vertex(rect.max_x(), rect.min_y(), u1, v1);
  vertex(rect.max_x(), rect.max_y(), u1, v0);
  vertex(rect.min_x(), rect.max_y(), u0, v0);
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

// Building draw lists: appends textured quads (two triangles each) and merges consecutive quads
// of the same texture and blend into one batch, so a renderer issues one draw call for them.
// Depends on engine/services/renderer.h and engine/base/geometry.h.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/services/renderer.h"

namespace eng {

struct QuadColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The quad of the node-space rectangle `rect` mapped by `to_window`, with texture coordinates
// from (u0, v0) at the rectangle's top left to (u1, v1) at its bottom right (image rows run top
// to bottom, node space runs y up).
void append_quad(DrawList& list, TextureId texture, Blend blend, const Affine& to_window,
                 const Rect& rect, QuadColor color, float u0 = 0, float v0 = 0, float u1 = 1,
                 float v1 = 1);

}  // namespace eng

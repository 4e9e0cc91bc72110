// Building draw lists: appends textured quads (two triangles each) and merges consecutive quads
// of the same texture and blend into one batch, so a renderer issues one draw call for them.
// Depends on: engine/base/geometry.h, engine/services/renderer.h.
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
// to bottom, node space runs y up). A quad whose four corners all lie beyond the same edge of the
// list's target (0, 0, target_width, target_height) adds nothing: it cannot show a pixel there.
void append_quad(DrawList& list, TextureId texture, Blend blend, const Affine& to_window,
                 const Rect& rect, QuadColor color, float u0 = 0, float v0 = 0, float u1 = 1,
                 float v1 = 1);

// True when the node-space rectangle `rect` mapped by `to_window` has all four corners beyond the
// same edge of the list's target, so nothing inside it can show (false for a target of size 0).
// Lets a node that draws many quads inside a known bound skip them all with one test.
bool off_target(const DrawList& list, const Affine& to_window, const Rect& rect);

}  // namespace eng

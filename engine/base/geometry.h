// Geometry of the 2D engine: points, sizes, rectangles and 2D affine transforms.
// All values are floats in design points unless a comment says pixels.
// Depends on: the standard library only.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

struct Size {
  float width = 0;
  float height = 0;
};

inline bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }

// A window size written "WxH" in whole pixels, each side 1 to kLargestWindowSide; nothing for
// any other text.
inline constexpr int kLargestWindowSide = 16384;
std::optional<Size> parse_window_size(std::string_view text);

// Axis-aligned rectangle: (x, y) is the lower left corner (y up).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float min_x() const { return x; }
  float max_x() const { return x + width; }
  float min_y() const { return y; }
  float max_y() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside, so a point on the border of a button hits it.
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

// 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise rotation by `degrees` (the engine's rotation sense, y up).
  static Affine rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The transform that applies `inner` first, then this one.
  Affine operator*(const Affine& inner) const;
  // Inverse; a singular transform (a zero scale) inverts to one that maps everything to a
  // point far outside any design area, so nothing can hit a node that has collapsed.
  Affine inverse() const;
  // Bounding box of `r` after this transform.
  Rect apply(const Rect& r) const;
};

}  // namespace eng

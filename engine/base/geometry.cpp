// Affine transforms of the 2D engine: rotation, composition, inversion, transformed boxes.
#include "engine/base/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

std::optional<Size> parse_window_size(std::string_view text) {
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const char* end = digits.data() + digits.size();
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Digits must fill the whole side: "800x600x2" splits at the first x, and "600x2" then stops
    // early and is refused. A number too large for int comes back as an error.
    if (error != std::errc() || stop != end || value < 1 || value > kLargestWindowSide)
      return std::nullopt;
    return value;
  };
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{static_cast<float>(*w), static_cast<float>(*h)};
}

Affine Affine::rotation(float degrees) {
  // Exact values at multiples of a quarter turn, so a node turned by 90 degrees keeps its box
  // edges on whole numbers.
  double turns = std::fmod(static_cast<double>(degrees), 360.0);
  // fmod keeps the sign of its input, so -90 becomes 270 here and still meets the exact case
  // below.
  if (turns < 0) turns += 360.0;
  double s = 0, c = 1;
  if (turns == 0) {
    s = 0, c = 1;
  } else if (turns == 90) {
    s = 1, c = 0;
  } else if (turns == 180) {
    s = 0, c = -1;
  } else if (turns == 270) {
    s = -1, c = 0;
  } else {
    double rad = turns * 3.14159265358979323846 / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
  }
  // Clockwise with y up: (1, 0) turns towards (0, -1).
  Affine r;
  r.a = static_cast<float>(c);
  r.b = static_cast<float>(-s);
  r.c = static_cast<float>(s);
  r.d = static_cast<float>(c);
  return r;
}

Affine Affine::operator*(const Affine& in) const {
  Affine r;
  r.a = a * in.a + c * in.b;
  r.b = b * in.a + d * in.b;
  r.c = a * in.c + c * in.d;
  r.d = b * in.c + d * in.d;
  // The inner offset goes through this transform's linear part before its own offset is added, so
  // order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), the reverse product
  // to (22, 0).
  r.tx = a * in.tx + c * in.ty + tx;
  r.ty = b * in.tx + d * in.ty + ty;
  return r;
}

Affine Affine::inverse() const {
  double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  // Tested before the divisions below, which would otherwise yield infinities or NaN.
  if (det == 0 || !std::isfinite(det)) {
    // Everything maps to one point far outside any design area.
    return Affine{0, 0, 0, 0, 1.0e7f, 1.0e7f};
  }
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  Affine r;
  r.a = static_cast<float>(ia);
  r.b = static_cast<float>(ib);
  r.c = static_cast<float>(ic);
  r.d = static_cast<float>(id);
  // Undoing p -> M p + t gives M⁻¹ q - M⁻¹ t, hence the negated product: scale 2 with tx 10
  // inverts to scale 0.5 with tx -5, taking 10 back to 0.
  r.tx = static_cast<float>(-(ia * tx + ic * ty));
  r.ty = static_cast<float>(-(ib * tx + id * ty));
  return r;
}

Rect Affine::apply(const Rect& r) const {
  // A turn or a negative scale can make any corner the extreme one, so all four are mapped: a 4 by
  // 2 box at the origin turned by 90 degrees becomes x 0, y -4, width 2, height 4.
  const Vec2 corners[4] = {apply(Vec2{r.x, r.y}), apply(Vec2{r.x + r.width, r.y}),
                           apply(Vec2{r.x, r.y + r.height}),
                           apply(Vec2{r.x + r.width, r.y + r.height})};
  // Starting from a real corner rather than 0 keeps the origin out of boxes that lie away from it.
  float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
  for (const Vec2& p : corners) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

}  // namespace eng

// Font service: renders one line of text from a TrueType file into a white, alpha-shaped image
// (labels tint it through vertex colours).
// Depends on: engine/services/image.h; implemented in backends/.
#pragma once

#include <optional>
#include <string>

#include "engine/services/image.h"

namespace eng {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // Nothing when the font cannot be opened.
  virtual std::optional<Image> render_line(const std::string& font_path, int point_size,
                                           const std::string& text) = 0;
};

}  // namespace eng

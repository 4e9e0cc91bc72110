// Fuzzes font line rendering: the input is a TrueType file (seeded with the game's font), opened
// by SDL_ttf as the game's labels open theirs, rendering the lines the game writes. A damaged font
// may fail to render, never crash, and never give a line larger than any texture.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/sdl/ttf_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // SDL_ttf opens fonts by path, as the service does: the input goes to a file of this process.
  static const std::string path = "/tmp/glamberly-font-fuzz-" + std::to_string(getpid()) + ".ttf";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  sdl::TtfFonts fonts;
  for (const char* text : {"Play", "Tap the sponge and rub the girl's face!", ""}) {
    for (int point_size : {24, 48}) {
      auto line = fonts.render_line(path, point_size, text);
      if (line && (line->width > eng::kLargestImageSide || line->height > eng::kLargestImageSide ||
                   line->rgba.size() != static_cast<std::size_t>(line->width) * line->height * 4))
        std::abort();
    }
  }
  return 0;
}

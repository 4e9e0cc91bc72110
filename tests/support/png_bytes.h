// PNG, gzip and base64 bytes for tests and fuzzers: real picture files with exact pixels, and the
// embedded-texture form of particle descriptions (base64 of a gzip'd PNG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/image.h"

namespace testpng {

// `image` as an 8-bit RGBA PNG in one IDAT chunk, every row stored with `filter` (0 none, 1 sub,
// 2 up). `complete` false cuts the file before its IEND chunk.
std::vector<std::uint8_t> encode(const eng::Image& image, int filter = 0, bool complete = true);

// A PNG of the given size, every pixel `rgba` (0xRRGGBBAA).
std::vector<std::uint8_t> make_png(int width, int height, bool complete = true,
                                   std::uint32_t rgba = 0xff0000ff, int filter = 0);

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& data);
std::string base64(const std::vector<std::uint8_t>& data);

}  // namespace testpng

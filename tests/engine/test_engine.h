// A fresh headless engine for each engine test: assets in a temporary folder that the test fills,
// the trace in memory, a stand-in font service, a seeded random source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "tests/support/png_bytes.h"

namespace eng::test {

// Renders every line as a white box of 10 pixels a character by `size` pixels; a font file
// whose name contains "broken" cannot be opened.
class FakeFonts : public Fonts {
 public:
  std::optional<Image> render_line(const std::string& font_path, int point_size,
                                   const std::string& text) override;
  int renders = 0;
};

// PNG files of a given size and colour, and embedded-texture bytes (tests/support/png_bytes.h).
using testpng::base64;
using testpng::gzip;
using testpng::make_png;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes);
  void write_file(const std::string& name, const std::string& text);
  // A short MP3 stream the headless audio accepts as a sound.
  void write_mp3(const std::string& name);
  // Runs `n` frames of the loop.
  void frames(int n);
  // A running scene holding one full-screen layer named `name`; returns the layer.
  Layer* run_layer(const std::string& name = "screen");
  // Trace lines whose "KIND TEXT" part equals `kind_and_text`.
  int count(const std::string& kind_and_text) const { return trace->count(kind_and_text); }
  // Trace lines of one kind, as "FRAME TEXT".
  std::vector<std::string> lines_of(const std::string& kind) const;

  std::string dir;
  MemoryTrace* trace = nullptr;
  FakeFonts* fonts = nullptr;
  DirectoryFiles* files = nullptr;
  HeadlessHost* host = nullptr;
  std::unique_ptr<Engine> eng;
};

}  // namespace eng::test

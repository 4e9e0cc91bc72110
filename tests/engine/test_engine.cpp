// The engine-test fixture: temporary asset folder, memory trace, fake fonts.
#include "tests/engine/test_engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/runtime/frame_loop.h"

namespace eng::test {

std::optional<Image> FakeFonts::render_line(const std::string& font_path, int point_size,
                                            const std::string& text) {
  ++renders;
  if (font_path.find("broken") != std::string::npos) return std::nullopt;
  Image img;
  img.width = static_cast<int>(text.size()) * 10;
  img.height = point_size;
  img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 255);
  return img;
}

EngineTest::EngineTest() {
  char pattern[] = "/tmp/engine-test-XXXXXX";
  dir = mkdtemp(pattern);
  auto t = std::make_unique<MemoryTrace>();
  trace = t.get();
  auto f = std::make_unique<FakeFonts>();
  fonts = f.get();
  Services s = make_headless_services(dir, std::move(t), std::move(f));
  files = static_cast<DirectoryFiles*>(s.files.get());
  host = static_cast<HeadlessHost*>(s.host.get());
  s.random = make_seeded_random(7);
  eng = std::make_unique<Engine>(std::move(s));
  eng->loop().set_view(std::make_unique<View>("test", Size{768, 1024}));
}

EngineTest::~EngineTest() {
  eng.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void EngineTest::write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void EngineTest::write_file(const std::string& name, const std::string& text) {
  write_file(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void EngineTest::write_mp3(const std::string& name) {
  // Two frames of MPEG-1 Layer III at 128 kbit/s and 44.1 kHz, 417 bytes each, as an encoder
  // writes them, the audio data left silent.
  std::vector<std::uint8_t> bytes;
  for (int frame = 0; frame < 2; ++frame) {
    bytes.insert(bytes.end(), {0xFF, 0xFB, 0x90, 0x00});
    bytes.resize(bytes.size() + 413);
  }
  write_file(name, bytes);
}

void EngineTest::frames(int n) {
  for (int i = 0; i < n; ++i) eng->loop().step();
}

Layer* EngineTest::run_layer(const std::string& name) {
  auto scene = Scene::create();
  auto layer = std::make_unique<Layer>();
  layer->set_name(name);
  Layer* raw = scene->add_child(std::move(layer));
  eng->loop().run_first(std::move(scene));
  return raw;
}

std::vector<std::string> EngineTest::lines_of(const std::string& kind) const {
  std::vector<std::string> out;
  for (const std::string& line : trace->lines()) {
    std::size_t a = line.find(' ');
    std::size_t b = line.find(' ', a + 1);
    std::string k = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (k == kind) {
      out.push_back(line.substr(0, a) + (b == std::string::npos ? "" : line.substr(b)));
    }
  }
  return out;
}

}  // namespace eng::test

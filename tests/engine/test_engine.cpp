// The engine-test fixture: temporary asset folder, memory trace, fake fonts, PNG bytes.
#include "tests/engine/test_engine.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/runtime/frame_loop.h"

namespace eng::test {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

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

std::vector<std::uint8_t> make_png(int width, int height, bool complete, std::uint32_t rgba,
                                   int filter) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(width));
  put32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  // Rows stored with the filter: for "sub" (1) every pixel after the first is a zero delta.
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(static_cast<std::uint8_t>(filter));
    for (int x = 0; x < width; ++x) {
      for (int s = 24; s >= 0; s -= 8) {
        std::uint8_t v = static_cast<std::uint8_t>(rgba >> s);
        if (filter == 1 && x > 0) v = 0;
        if (filter == 2 && y > 0) v = 0;
        raw.push_back(v);
      }
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  chunk(out, "IDAT", packed);
  if (complete) chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& data) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string base64(const std::vector<std::uint8_t>& data) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    for (int s = 18; s >= 0; s -= 6) out.push_back(digits[(v >> s) & 63]);
  }
  if (i < data.size()) {
    std::uint32_t v = data[i] << 16;
    if (i + 1 < data.size()) v |= data[i + 1] << 8;
    out.push_back(digits[(v >> 18) & 63]);
    out.push_back(digits[(v >> 12) & 63]);
    out.push_back(i + 1 < data.size() ? digits[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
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
  write_file(name, std::string("ID3\3\0rest"));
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

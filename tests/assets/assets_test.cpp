// Every file the game loads decodes: each picture through SDL_image at the size the generator
// drew it, and its 2x twin as the same drawing at twice the size, each sound through SDL_mixer
// (at the game's 44.1 kHz), each particle description through the engine's parser with its
// texture present, and the font through SDL_ttf. The names come from the manifest the asset
// generator writes from the names the game's sources load.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "engine/scene/particles.h"

namespace {

const std::string kAssets = GLAMBERLY_ASSET_DIR;
const std::string kAssets2x = GLAMBERLY_ASSET_DIR_2X;

struct Entry {
  std::string kind, name;
  std::vector<std::string> fields;  // the rest of the line
};

std::vector<Entry> manifest() {
  std::vector<Entry> out;
  std::ifstream in(kAssets + "/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    std::stringstream ss(line);
    std::string col;
    while (std::getline(ss, col, '\t')) cols.push_back(col);
    if (cols.size() < 2) continue;
    out.push_back({cols[0], cols[1], {cols.begin() + 2, cols.end()}});
  }
  return out;
}

std::vector<Entry> of_kind(const std::string& kind) {
  std::vector<Entry> out;
  for (auto& e : manifest()) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

std::string path_of(const std::string& name) { return kAssets + "/" + name; }

std::vector<std::uint8_t> read_file(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Assets, ManifestListsEveryKindOfFile) {
  // The game loads 378 pictures, 26 sounds, 10 particle descriptions and one font.
  EXPECT_EQ(of_kind("png").size(), 378u);
  EXPECT_EQ(of_kind("mp3").size(), 26u);
  EXPECT_EQ(of_kind("plist").size(), 10u);
  EXPECT_EQ(of_kind("ttf").size(), 1u);
  std::set<std::string> names;
  for (auto& e : manifest()) EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
}

TEST(Assets, EveryPictureDecodesAtItsSize) {
  for (auto& e : of_kind("png")) {
    SDL_Surface* s = IMG_Load(path_of(e.name).c_str());
    ASSERT_NE(s, nullptr) << e.name << ": " << IMG_GetError();
    ASSERT_EQ(e.fields.size(), 2u) << e.name;
    EXPECT_EQ(s->w, std::stoi(e.fields[0])) << e.name;
    EXPECT_EQ(s->h, std::stoi(e.fields[1])) << e.name;
    SDL_FreeSurface(s);
  }
}

// A picture as straight 8-bit RGBA, or null.
struct Rgba {
  SDL_Surface* surface = nullptr;
  explicit Rgba(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Rgba() { SDL_FreeSurface(surface); }
  // Channel c (0 red .. 3 alpha) at (x, y), colours weighted by their alpha.
  int at(int x, int y, int c) const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return c == 3 ? p[3] : p[c] * p[3] / 255;
  }
};

TEST(Assets, EveryPictureAt2xIsTheSameDrawingAtTwiceItsSize) {
  for (auto& e : of_kind("png")) {
    const Rgba one(path_of(e.name)), two(kAssets2x + "/" + e.name);
    ASSERT_NE(one.surface, nullptr) << e.name;
    ASSERT_NE(two.surface, nullptr) << e.name << " has no 2x picture";
    ASSERT_EQ(two.surface->w, 2 * one.surface->w) << e.name;
    ASSERT_EQ(two.surface->h, 2 * one.surface->h) << e.name;
    // Each 2x2 block averaged against its 1x pixel: the same drawing differs only by its
    // antialiasing, a little on the edge pixels; another shade or item differs by far on a
    // stroke's worth of them.
    int far_off = 0;
    for (int y = 0; y < one.surface->h; ++y) {
      for (int x = 0; x < one.surface->w; ++x) {
        int most = 0;
        for (int c = 0; c < 4; ++c) {
          const int block = two.at(2 * x, 2 * y, c) + two.at(2 * x + 1, 2 * y, c) +
                            two.at(2 * x, 2 * y + 1, c) + two.at(2 * x + 1, 2 * y + 1, c);
          most = std::max(most, std::abs(block / 4 - one.at(x, y, c)));
        }
        if (most > 48) ++far_off;
      }
    }
    EXPECT_LT(far_off, one.surface->w * one.surface->h / 200) << e.name;
  }
}

TEST(Assets, CategoryPicturesShareOneSize) {
  // A worn layer keeps the rectangle of its first picture, so every picture of a dress-up
  // category (and of a makeup face part) must have the same size.
  const char* patterns[] = {"Dress_Use_(0",    "Hair_Use_(0", "Earing_Use_(0", "Nacklace_Use_(0",
                            "Purse_Use_",      "Shoes_Use_",  "Eye_Ball_Use_", "Eye_Lash_Use_",
                            "Eye_Shadow_Use_", "Lips_Use_",   "Blush_Use_",    "Eye_Brow_Use_"};
  for (const char* p : patterns) {
    std::set<std::string> sizes;
    int count = 0;
    for (auto& e : of_kind("png")) {
      if (e.name.rfind(p, 0) == 0) {
        sizes.insert(e.fields[0] + "x" + e.fields[1]);
        ++count;
      }
    }
    EXPECT_EQ(count, 10) << p;
    EXPECT_EQ(sizes.size(), 1u) << p;
  }
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

// Samples of one channel of a decoded chunk (16-bit stereo at 44.1 kHz).
std::vector<int> left_channel(const Mix_Chunk* c) {
  const auto* s = reinterpret_cast<const std::int16_t*>(c->abuf);
  std::vector<int> out(c->alen / 4);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = s[2 * i];
  return out;
}

TEST_F(AudioTest, EverySoundDecodes) {
  for (auto& e : of_kind("mp3")) {
    Mix_Chunk* c = Mix_LoadWAV(path_of(e.name).c_str());
    ASSERT_NE(c, nullptr) << e.name << ": " << Mix_GetError();
    EXPECT_TRUE(eng::HeadlessAudio::looks_like_mp3(path_of(e.name)))
        << e.name << ": the headless check refuses what the decoder plays";
    const double seconds = c->alen / (44100.0 * 4);
    EXPECT_GT(seconds, 0.05) << e.name;
    int peak = 0;
    for (int v : left_channel(c)) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 1000) << e.name << " is silent";
    if (e.name == "Rezorurev_main.mp3") {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 90.0);
    }
    Mix_FreeChunk(c);
  }
}

double rms(const std::vector<int>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / count);
}

TEST_F(AudioTest, LoopingSoundsJoinWithoutAClick) {
  // Where a loop wraps, the step from its last sample to its first is no bigger than the
  // ordinary steps inside the sound (no jump, so no click), and the loudness just before the
  // end matches the loudness just after the start (no dip or burst at the seam).
  int loops = 0;
  for (auto& e : of_kind("mp3")) {
    if (e.fields.empty() || e.fields[0] != "loop") continue;
    ++loops;
    Mix_Chunk* c = Mix_LoadWAV(path_of(e.name).c_str());
    ASSERT_NE(c, nullptr) << e.name;
    std::vector<int> s = left_channel(c);
    ASSERT_GT(s.size(), 1000u) << e.name;
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), p99 + 64) << e.name;
    const std::size_t window = 882;  // 20 ms
    const double ratio = rms(s, s.size() - window, window) / std::max(1.0, rms(s, 0, window));
    EXPECT_GT(ratio, 1 / 3.0) << e.name;
    EXPECT_LT(ratio, 3.0) << e.name;
    Mix_FreeChunk(c);
  }
  EXPECT_EQ(loops, 5);  // four spa work sounds and the music
}

TEST(Assets, EveryParticleDescriptionParsesWithItsTexture) {
  for (auto& e : of_kind("plist")) {
    ASSERT_EQ(e.fields.size(), 1u) << e.name;
    const std::string& texture = e.fields[0];
    SDL_Surface* s = IMG_Load(path_of(texture).c_str());
    EXPECT_NE(s, nullptr) << e.name << " names " << texture << ": " << IMG_GetError();
    if (s) SDL_FreeSurface(s);
    const std::vector<std::uint8_t> data = read_file(e.name);
    ASSERT_FALSE(data.empty()) << e.name;
    eng::Image embedded;
    auto config = eng::parse_particle_plist(data, &embedded);
    ASSERT_NE(config, nullptr) << e.name;
    EXPECT_EQ(config->texture_file, texture) << e.name;
    EXPECT_GT(config->max_particles, 0) << e.name;
    EXPECT_GT(config->life, 0) << e.name;
    EXPECT_TRUE(config->duration == -1 || config->duration > 0) << e.name;
  }
}

TEST(Assets, FontRendersTheHelpText) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  auto fonts = of_kind("ttf");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].name, "Marker_Felt.ttf");
  TTF_Font* font = TTF_OpenFont(path_of(fonts[0].name).c_str(), 45);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Frostelle", SDL_Color{0, 0, 0, 255});
  ASSERT_NE(s, nullptr) << TTF_GetError();
  EXPECT_GT(s->w, 100);
  SDL_FreeSurface(s);
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace

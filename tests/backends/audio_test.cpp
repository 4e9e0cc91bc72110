// SDL_mixer audio on SDL's dummy driver: effects play once and looping, stop singly and all
// together, files that cannot be played give 0/false, and a missing sound card falls back to the
// dummy driver instead of leaving the game without audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_audio.h"

namespace {

// A mono 16-bit 44.1 kHz WAV of a sine tone.
void write_tone(const std::string& path, double seconds) {
  const std::uint32_t rate = 44100;
  const auto frames = static_cast<std::uint32_t>(rate * seconds);
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Waits (up to a generous limit, the dummy driver plays in real time) for `done`.
bool eventually(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ =
        std::filesystem::temp_directory_path() / ("glamberly-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    write_tone(file("blip.wav"), 0.15);
    write_tone(file("hum.wav"), 0.1);
    std::ofstream(file("noise.mp3")) << "this is not a sound";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  static std::string file(const std::string& name) { return (dir_ / name).string(); }

  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  static inline std::filesystem::path dir_;
};

TEST_F(AudioTest, EffectPlaysOnceAndEnds) {
  sdl::SdlAudio audio;
  ASSERT_EQ(audio.driver(), "dummy");
  const int id = audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f);
  ASSERT_GT(id, 0);
  EXPECT_TRUE(audio.effect_playing(id));
  EXPECT_TRUE(eventually([&] { return !audio.effect_playing(id); }));
  EXPECT_EQ(audio.playing_effects(), 0);
}

TEST_F(AudioTest, LoopingEffectsPlayUntilStopped) {
  sdl::SdlAudio audio;
  const int hum = audio.play_effect(file("hum.wav"), true, 1.0f, -0.5f, 0.7f);
  const int high = audio.play_effect(file("hum.wav"), true, 1.5f, 0.5f, 1.0f);  // pitched copy
  const int once = audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f);
  ASSERT_GT(hum, 0);
  ASSERT_GT(high, 0);
  ASSERT_NE(hum, high);
  // Long after the one-shot and several lengths of the loops, the loops still play.
  ASSERT_TRUE(eventually([&] { return !audio.effect_playing(once); }));
  EXPECT_TRUE(audio.effect_playing(hum));
  EXPECT_TRUE(audio.effect_playing(high));

  audio.stop_effect(hum);
  EXPECT_FALSE(audio.effect_playing(hum));
  EXPECT_TRUE(audio.effect_playing(high));
  audio.stop_all_effects();
  EXPECT_EQ(audio.playing_effects(), 0);
}

TEST_F(AudioTest, StoppingAFinishedEffectLeavesANewerOneOnItsChannelAlone) {
  sdl::SdlAudio audio;
  const int old_id = audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f);
  ASSERT_TRUE(eventually([&] { return !audio.effect_playing(old_id); }));
  const int newer = audio.play_effect(file("hum.wav"), true, 1.0f, 0.0f, 1.0f);
  audio.stop_effect(old_id);
  EXPECT_TRUE(audio.effect_playing(newer));
}

TEST_F(AudioTest, MoreEffectsThanChannelsStillPlay) {
  sdl::SdlAudio audio;
  std::vector<int> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(audio.play_effect(file("hum.wav"), true, 1, 0, 1));
  for (int id : ids) EXPECT_GT(id, 0);
  EXPECT_EQ(audio.playing_effects(), 40);
}

TEST_F(AudioTest, FilesThatCannotBePlayedSayNo) {
  sdl::SdlAudio audio;
  for (const std::string& bad : {file("missing.wav"), file("noise.mp3"), std::string()}) {
    EXPECT_EQ(audio.play_effect(bad, false, 1.0f, 0.0f, 1.0f), 0) << bad;
    EXPECT_EQ(audio.play_effect(bad, true, 2.0f, 0.0f, 1.0f), 0) << bad;
    EXPECT_FALSE(audio.preload_music(bad)) << bad;
    EXPECT_FALSE(audio.play_music(bad, true)) << bad;
  }
  EXPECT_TRUE(audio.preload_music(file("hum.wav")));
  EXPECT_TRUE(audio.play_music(file("hum.wav"), true));
  audio.set_music_volume(0.5f);
  audio.set_effects_volume(2.0f);  // out of range: clamped, not wrapped
  EXPECT_GT(audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f), 0);
}

TEST_F(AudioTest, NoUsableDeviceFallsBackToTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sdl::SdlAudio audio;
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_GT(audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f), 0);
}

}  // namespace

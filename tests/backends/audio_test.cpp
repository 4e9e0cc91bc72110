// SDL_mixer audio on SDL's dummy driver: effects play once and looping, stop singly and all
// together, files that cannot be played give 0/false, the music fades in once and then loops at
// its own level, and a missing sound card falls back to the dummy driver instead of leaving the
// game without audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_audio.h"

namespace {

// Little- and big-endian fields and four-letter tags, as sound containers write them.
struct Bytes {
  std::vector<std::uint8_t> b;
  Bytes& le(std::uint32_t v, int n = 4) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& be(std::uint32_t v, int n = 4) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& tag(const char* t) {
    b.insert(b.end(), t, t + 4);
    return *this;
  }
};

// A mono 16-bit 44.1 kHz WAV of `frames` frames of a sine tone, whose data chunk declares
// `declared` bytes (by default the bytes it holds).
std::vector<std::uint8_t> tone_wav(std::uint32_t frames,
                                   std::optional<std::uint32_t> declared = {}) {
  const std::uint32_t rate = 44100;
  Bytes w;
  w.tag("RIFF").le(36 + frames * 2).tag("WAVE");
  w.tag("fmt ").le(16).le(1, 2).le(1, 2).le(rate).le(rate * 2).le(2, 2).le(16, 2);  // PCM, mono
  w.tag("data").le(declared.value_or(frames * 2));
  for (std::uint32_t i = 0; i < frames; ++i) {
    w.le(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))), 2);
  }
  return w.b;
}

// A mono 16-bit AIFF of `frames` silent frames whose COMM chunk declares `declared` frames.
std::vector<std::uint8_t> aiff(std::uint32_t frames, std::uint32_t declared) {
  Bytes a;
  a.tag("FORM").be(4 + 26 + 16 + frames * 2).tag("AIFF");
  a.tag("COMM").be(18).be(1, 2).be(declared).be(16, 2);
  a.be(0x400E, 2).be(0xAC440000).be(0);  // 44100 as an 80-bit float
  a.tag("SSND").be(8 + frames * 2).be(0).be(0);
  a.b.resize(a.b.size() + frames * 2);
  return a.b;
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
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
    write_file(file("blip.wav"), tone_wav(6615));  // 0.15 s
    write_file(file("hum.wav"), tone_wav(4410));
    std::ofstream(file("noise.mp3")) << "this is not a sound";
    // Too short for SDL_mixer to tell a type: it must not leave its stream behind either.
    std::ofstream(file("eleven.mp3")) << "hello world";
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
  for (const std::string& bad :
       {file("missing.wav"), file("noise.mp3"), file("eleven.mp3"), std::string()}) {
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

// SDL_mixer allocates what a WAV or AIFF header claims: a header claiming more than the file
// holds, or a format no device plays, is refused, at every pitch and as music, and a sound that
// holds what it claims plays.
TEST_F(AudioTest, ASoundWhoseHeaderClaimsMoreThanTheFileHoldsIsRefused) {
  auto truncated = tone_wav(4410);
  truncated.resize(truncated.size() / 2);
  auto small_riff = tone_wav(128, 0xFFFF30C2);
  small_riff[4] = 4;
  small_riff[5] = small_riff[6] = small_riff[7] = 0;
  auto headerless = tone_wav(128);
  headerless.erase(headerless.begin(), headerless.begin() + 8);  // "WAVE" first, no RIFF size
  auto nine_channels = tone_wav(128);
  nine_channels[22] = 9;  // the fmt chunk's channel count
  auto wild_rate = tone_wav(128);
  const std::uint8_t rate[] = {0x44, 0xAC, 0x41, 0x57};  // about 1.46 GHz, as a fuzzer wrote it
  std::copy(std::begin(rate), std::end(rate), wild_rate.begin() + 24);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } refused[] = {
      // 300 bytes whose data chunk claims 0xFFFFFEC2, under the name of an MP3
      {"huge_claim.mp3", tone_wav(128, 0xFFFFFEC2)},
      {"cut_short.wav", truncated},     // the RIFF size runs past the end
      {"riff_size_4.wav", small_riff},  // a RIFF size of 4: the claiming chunk lies past it
      {"no_riff.wav", headerless},
      {"frames_claim.aiff", aiff(64, 0x40000000)},  // COMM: 2 GiB of frames, SSND: 128 bytes
      {"nine_channels.wav", nine_channels},
      {"wild_rate.wav", wild_rate},
  };
  ASSERT_EQ(refused[0].bytes.size(), 300u);
  sdl::SdlAudio audio;
  for (const auto& sound : refused) {
    SCOPED_TRACE(sound.name);
    write_file(file(sound.name), sound.bytes);
    for (float pitch : {1.0f, 1.5f, 0.7f}) {
      EXPECT_EQ(audio.play_effect(file(sound.name), false, pitch, 0.0f, 1.0f), 0) << pitch;
    }
    EXPECT_FALSE(audio.preload_music(file(sound.name)));
    EXPECT_FALSE(audio.play_music(file(sound.name), true));
  }
  write_file(file("whole.aiff"), aiff(64, 64));
  EXPECT_GT(audio.play_effect(file("whole.aiff"), false, 1.5f, 0.0f, 1.0f), 0);
}

// What a player hears from the music, read back from SDL's disk driver, which writes the mixed
// output to a file (a millisecond a buffer instead of real time, so the silence written before
// the music starts can be long on a busy machine: times count from the music's first sound): a
// one-second tone looped fades in from near silence over one to two seconds, the first time
// only; from then on every 50 ms, across each repeat, holds the tone's own level (no fade, dip
// or gap where it loops).
TEST_F(AudioTest, MusicFadesInOnItsFirstPlayOnlyAndThenLoopsAtItsOwnLevel) {
  constexpr int kRate = 44100, kWindow = kRate / 20, kSeconds = 4, kRecorded = 10;
  const double full = 8000 / std::sqrt(2.0);  // the tone's RMS
  write_file(file("loop.wav"), tone_wav(kRate));
  const std::string heard = file("heard.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  const std::uintmax_t bytes = std::uintmax_t{kRate} * kRecorded * 4;  // 16-bit stereo
  {
    sdl::SdlAudio audio;
    ASSERT_EQ(audio.driver(), "disk");
    ASSERT_TRUE(audio.play_music(file("loop.wav"), true));
    ASSERT_TRUE(eventually([&] {
      std::error_code ec;
      const auto size = std::filesystem::file_size(heard, ec);
      return !ec && size >= bytes;
    }));
  }
  std::vector<std::int16_t> out(bytes / 2);
  std::ifstream(heard, std::ios::binary)
      .read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes));
  std::vector<double> levels;  // the left channel's RMS, 50 ms at a time
  for (int w = 0; w < kRate * kRecorded / kWindow; ++w) {
    double sum = 0;
    for (int i = w * kWindow; i < (w + 1) * kWindow; ++i) {
      const double left = out[static_cast<std::size_t>(2 * i)];
      sum += left * left;
    }
    levels.push_back(std::sqrt(sum / kWindow) / full);
  }
  const auto onset = std::find_if(levels.begin(), levels.end(), [](double l) { return l > 0; });
  constexpr std::ptrdiff_t kPerSecond = kRate / kWindow;
  ASSERT_GE(levels.end() - onset, kSeconds * kPerSecond) << "the music started too late to hear";
  EXPECT_LT(*onset, 0.1);
  const auto at_90 = std::find_if(onset, levels.end(), [](double l) { return l >= 0.9; });
  const double rise_seconds = static_cast<double>(at_90 - onset) / kPerSecond;
  EXPECT_GE(rise_seconds, 0.9);  // 90 % of a fade over 1 s
  EXPECT_LE(rise_seconds, 1.8);  // and over 2 s
  for (auto w = onset + 2 * kPerSecond; w < onset + kSeconds * kPerSecond; ++w) {
    EXPECT_NEAR(*w, 1.0, 0.03) << "at " << static_cast<double>(w - onset) / kPerSecond << " s";
  }
}

// A sound with no samples has no buffer either: every pitch takes it as it is, without copying
// from the missing buffer (the undefined-behaviour sanitizer stops a copy from null).
TEST_F(AudioTest, AnEmptySoundIsTheSameAtEveryPitch) {
  write_file(file("empty.wav"), tone_wav(0));
  sdl::SdlAudio audio;
  const int plain = audio.play_effect(file("empty.wav"), false, 1.0f, 0.0f, 1.0f);
  for (float pitch : {1.5f, 0.7f, 4.0f}) {
    EXPECT_EQ(audio.play_effect(file("empty.wav"), false, pitch, 0.0f, 1.0f) > 0, plain > 0)
        << pitch;
  }
}

TEST_F(AudioTest, NoUsableDeviceFallsBackToTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sdl::SdlAudio audio;
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_GT(audio.play_effect(file("blip.wav"), false, 1.0f, 0.0f, 1.0f), 0);
}

}  // namespace

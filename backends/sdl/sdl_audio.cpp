// SDL_mixer audio; see sdl_audio.h.
#include "backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/files/directory_files.h"
#include "backends/sdl/sdl_handles.h"

namespace sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;  // grown on demand when every channel is busy
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f); }

int mixer_volume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

bool file_exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// A 32-bit size at `at` in the container's byte order; `at + 4` must be inside `b`.
std::uint64_t size_at(const std::vector<Uint8>& b, std::size_t at, bool big_endian) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= std::uint64_t{b[at + i]} << (8 * (big_endian ? 3 - i : i));
  return v;
}

std::uint64_t u16_at(const std::vector<Uint8>& b, std::size_t at) {
  return std::uint64_t{b[at]} << 8 | b[at + 1];
}

// SDL_mixer's WAV and AIFF loaders allocate what a header claims before they read it, so a
// 300-byte file can ask for 4 GiB. A RIFF file (WAV, little-endian sizes) or a FORM file (AIFF,
// big-endian) is taken only when the container's size and every chunk fit in the bytes present
// and an AIFF's sample frames fit in its sound data chunk. The chunks are walked to the end of
// the bytes, not of the container's size: SDL's WAV loader reads chunks past a container size
// that is too small. A WAVE body without its RIFF header declares no size to check, and is
// refused. The format must be one a device plays: 1 to 8 channels and, for a WAV, 1 to 384 kHz
// (SDL's converter sizes its buffers from the rates' ratio, and a wild rate overflows them).
// Other files (MP3) carry no such sizes.
bool declared_header_fits(const std::vector<Uint8>& b) {
  const auto tag_at = [&](std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
  };
  if (tag_at(0, "WAVE")) return false;
  const bool form = tag_at(0, "FORM");
  if (!form && !tag_at(0, "RIFF")) return true;
  if (b.size() < 12 || 8 + size_at(b, 4, form) > b.size()) return false;
  const auto playable_channels = [](std::uint64_t channels) {
    return channels >= 1 && channels <= 8;
  };
  std::optional<std::uint64_t> claimed;  // AIFF: the first COMM chunk's frames, in bytes
  std::uint64_t held = 0;                // and what its SSND chunk holds
  for (std::uint64_t at = 12; at + 8 <= b.size();) {
    const std::uint64_t length = size_at(b, at + 4, form);
    if (length > b.size() - at - 8) return false;
    if (form && tag_at(at, "COMM") && !claimed) {
      if (length < 8 || !playable_channels(u16_at(b, at + 8))) return false;
      claimed = u16_at(b, at + 8) * size_at(b, at + 10, true) * (u16_at(b, at + 14) / 8);
    }
    if (!form && tag_at(at, "fmt ")) {
      if (length < 16) return false;
      const std::uint64_t channels = size_at(b, at + 10, false) & 0xFFFF;
      const std::uint64_t rate = size_at(b, at + 12, false);
      if (!playable_channels(channels) || rate < 1 || rate > 384000) return false;
    }
    if (form && tag_at(at, "SSND")) held = length;
    at += 8 + length + (length & 1);
  }
  return claimed.value_or(0) <= held;
}

// A sound file's bytes, read with the asset reader's bound (no sound of ours comes near it), or
// nothing when it cannot be read or its container claims more than it holds.
std::optional<std::vector<Uint8>> read_sound(const std::string& path) {
  auto bytes = eng::read_regular_file(path, eng::DirectoryFiles::kLargestFile);
  if (!bytes || !declared_header_fits(*bytes)) return std::nullopt;
  return bytes;
}

using MusicPtr = Handle<Mix_Music, &Mix_FreeMusic>;
using ChunkPtr = Handle<Mix_Chunk, &Mix_FreeChunk>;
using StreamPtr = Handle<SDL_RWops, &SDL_RWclose>;

// A read-only SDL stream over `bytes`, which must outlive it; null for no bytes. The loaders are
// handed it without the right to close it: SDL_mixer 2.6 leaves a stream it was told to close
// open when it cannot tell the file's type, so the stream stays ours and is always closed here.
StreamPtr stream_over(const std::vector<Uint8>& bytes) {
  if (bytes.empty()) return nullptr;
  return StreamPtr(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

// A music track streams from the file's bytes while it plays, so it keeps them and the stream
// over them; members are freed in reverse, the track first.
struct Music {
  std::vector<Uint8> bytes;
  StreamPtr stream;
  MusicPtr music;  // null: cannot be played
};

// A decoded effect; a pitched copy owns the samples its chunk points at.
struct Sound {
  ChunkPtr chunk;
  std::vector<Uint8> samples;
};

// Which effect a mixer channel plays, so ids from finished plays stop nothing.
struct ChannelUse {
  int id = 0;
  float gain = 1.0f;
};

// Opens the mixer on the default device; when there is none, on SDL's dummy driver.
bool open_mixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Override: an SDL_AUDIODRIVER naming a driver that cannot open must not win again.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

struct SdlAudio::State {
  bool open = false;
  std::string driver;
  int frequency = kFrequency;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channels = 2;

  std::unordered_map<std::string, Music> music;
  // By path, pitched copies by path and pitch. Guarded by sounds_mutex: decode_effect fills it
  // from the preload thread. A Sound, once in, is never removed while the mixer is open.
  std::unordered_map<std::string, Sound> sounds;
  std::mutex sounds_mutex;
  DecodeWork decode_work;
  std::vector<ChannelUse> channel_use;
  int next_id = 1;
  float effects_volume = 1.0f;

  Mix_Music* music_for(const std::string& path) {
    auto [it, added] = music.try_emplace(path);
    Music& m = it->second;
    if (added) {
      if (auto bytes = read_sound(path)) m.bytes = std::move(*bytes);
      m.stream = stream_over(m.bytes);
      if (m.stream) m.music.reset(Mix_LoadMUS_RW(m.stream.get(), 0));
    }
    return m.music.get();
  }

  Mix_Chunk* find_sound(const std::string& key, bool* found = nullptr) {
    std::lock_guard<std::mutex> lock(sounds_mutex);
    auto it = sounds.find(key);
    if (found) *found = it != sounds.end();
    return it == sounds.end() ? nullptr : it->second.chunk.get();
  }

  // Keeps `s` under `key` unless another thread got there first; returns the kept chunk.
  Mix_Chunk* keep_sound(const std::string& key, Sound s) {
    std::lock_guard<std::mutex> lock(sounds_mutex);
    return sounds.emplace(key, std::move(s)).first->second.chunk.get();
  }

  // Decoding happens outside the lock, so the frame thread never waits on the preload thread's.
  Mix_Chunk* load_sound(const std::string& path) {
    Sound s;
    if (auto bytes = read_sound(path)) {
      if (StreamPtr stream = stream_over(*bytes)) s.chunk.reset(Mix_LoadWAV_RW(stream.get(), 0));
    }
    return keep_sound(path, std::move(s));
  }

  Mix_Chunk* chunk_for(const std::string& path) {
    bool found = false;
    Mix_Chunk* chunk = find_sound(path, &found);
    if (found) return chunk;
    const Uint64 start = SDL_GetPerformanceCounter();
    chunk = load_sound(path);
    ++decode_work.decodes;
    decode_work.seconds += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return chunk;
  }

  // The effect at `pitch`: 1 plays the decoded sound as is; another pitch plays a copy
  // resampled so that it runs `pitch` times as fast (and as high). An empty sound (no samples,
  // and then no buffer) is empty at every pitch.
  Mix_Chunk* chunk_for(const std::string& path, float pitch) {
    Mix_Chunk* base = chunk_for(path);
    if (!base || base->alen == 0 || !std::isfinite(pitch) || pitch == 1.0f) return base;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "\n%.3f", pitch);
    const std::string key = path + suffix;
    if (Mix_Chunk* copy = find_sound(key)) return copy;

    Sound s;
    SDL_AudioCVT cvt;
    const int source_rate = static_cast<int>(std::lround(frequency * pitch));
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), source_rate, format,
                          static_cast<Uint8>(channels), frequency) > 0) {
      s.samples.resize(static_cast<std::size_t>(base->alen) * cvt.len_mult);
      std::memcpy(s.samples.data(), base->abuf, base->alen);
      cvt.buf = s.samples.data();
      cvt.len = static_cast<int>(base->alen);
      if (SDL_ConvertAudio(&cvt) == 0) {
        const int frame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        s.samples.resize(static_cast<std::size_t>(cvt.len_cvt / frame * frame));
        if (!s.samples.empty()) {
          s.chunk.reset(Mix_QuickLoad_RAW(s.samples.data(), static_cast<Uint32>(s.samples.size())));
        }
      }
    }
    if (!s.chunk) return base;  // could not resample: the sound at its own pitch beats silence
    return keep_sound(key, std::move(s));
  }

  int channel_of(int id) const {
    if (id <= 0) return -1;
    for (std::size_t ch = 0; ch < channel_use.size(); ++ch) {
      if (channel_use[ch].id == id && Mix_Playing(static_cast<int>(ch))) {
        return static_cast<int>(ch);
      }
    }
    return -1;
  }

  // A channel that plays nothing; more channels are allocated when every one is busy.
  int free_channel() {
    int ch = Mix_GroupAvailable(-1);
    while (ch < 0 && static_cast<int>(channel_use.size()) < kMaxChannels) {
      const int more = std::min(kMaxChannels, static_cast<int>(channel_use.size()) + 16);
      channel_use.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)));
      ch = Mix_GroupAvailable(-1);
    }
    return ch < static_cast<int>(channel_use.size()) ? ch : -1;
  }
};

SdlAudio::SdlAudio() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.open = open_mixer();
  if (!s.open) return;
  Mix_Init(MIX_INIT_MP3);
  if (const char* name = SDL_GetCurrentAudioDriver()) s.driver = name;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    s.frequency = frequency;
    s.format = format;
    s.channels = channels;
  }
  s.channel_use.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
}

SdlAudio::~SdlAudio() {
  State& s = *state_;
  if (!s.open) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  s.music.clear();
  s.sounds.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::string& SdlAudio::driver() const { return state_->driver; }

bool SdlAudio::preload_music(const std::string& path) {
  if (!state_->open) return file_exists(path);
  return state_->music_for(path) != nullptr;
}

bool SdlAudio::play_music(const std::string& path, bool loop) {
  if (!state_->open) return file_exists(path);
  Mix_Music* m = state_->music_for(path);
  if (!m) return false;
  // The music fades in when it starts; its repeats play at full level, so the loop stays
  // seamless.
  constexpr int kFadeInMs = 1500;
  return Mix_FadeInMusic(m, loop ? -1 : 1, kFadeInMs) == 0;
}

void SdlAudio::set_music_volume(float volume) {
  if (state_->open) Mix_VolumeMusic(mixer_volume(volume));
}

void SdlAudio::set_effects_volume(float volume) {
  State& s = *state_;
  s.effects_volume = clamp01(volume);
  if (!s.open) return;
  for (std::size_t ch = 0; ch < s.channel_use.size(); ++ch) {
    Mix_Volume(static_cast<int>(ch), mixer_volume(s.channel_use[ch].gain * s.effects_volume));
  }
}

int SdlAudio::play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  State& s = *state_;
  if (!s.open) return file_exists(path) ? s.next_id++ : 0;
  Mix_Chunk* chunk = s.chunk_for(path, pitch);
  if (!chunk) return 0;
  const int ch = s.free_channel();
  if (ch < 0) return 0;
  // Channel settings outlive a play: set all of them, before the channel starts, every time.
  const float p = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
  const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
  Mix_SetPanning(ch, left, right);
  ChannelUse& use = s.channel_use[static_cast<std::size_t>(ch)];
  use.gain = clamp01(gain);
  Mix_Volume(ch, mixer_volume(use.gain * s.effects_volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
  use.id = s.next_id++;
  return use.id;
}

void SdlAudio::stop_effect(int id) {
  if (!state_->open) return;
  const int ch = state_->channel_of(id);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudio::stop_all_effects() {
  if (state_->open) Mix_HaltChannel(-1);
}

bool SdlAudio::effect_playing(int id) const { return state_->open && state_->channel_of(id) >= 0; }

void SdlAudio::decode_effect(const std::string& path) {
  State& s = *state_;
  bool found = false;
  if (!s.open) return;
  s.find_sound(path, &found);
  if (!found) s.load_sound(path);
}

SdlAudio::DecodeWork SdlAudio::take_decode_work() { return std::exchange(state_->decode_work, {}); }

int SdlAudio::playing_effects() const { return state_->open ? Mix_Playing(-1) : 0; }

}  // namespace sdl

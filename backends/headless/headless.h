// The headless backend: services for running the game with no window, audio device or host —
// asset files from a folder, pictures decoded by libpng, audio that only checks its files, a host
// whose calls all succeed, a renderer that counts draw calls, and trace sinks for memory and
// streams.
// Depends on: the engine (its object, service interfaces and random sources), backends/files,
// and libpng (png_images.cpp).
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "backends/files/directory_files.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"

namespace eng {

// Decodes PNG pictures with libpng (embedded particle textures); a file that fails the header
// checks of engine/runtime/png.h is refused before libpng allocates anything for it.
class PngImages : public ImageDecoder {
 public:
  std::optional<Image> decode(const std::uint8_t* data, std::size_t size) override;
};

// Plays nothing. A file counts as playable when a decoder would play it as an MP3: a valid MPEG
// audio frame header at its start (after an ID3v2 tag, if any) and a second one where the first
// frame ends; effects get ids 1, 2, 3, ... The engine traces what is played.
class HeadlessAudio : public Audio {
 public:
  bool preload_music(const std::string& path) override;
  bool play_music(const std::string& path, bool loop) override;
  void set_music_volume(float volume) override { music_volume_ = volume; }
  void set_effects_volume(float volume) override { effects_volume_ = volume; }
  int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stop_effect(int id) override { looping_.erase(id); }
  void stop_all_effects() override { looping_.clear(); }

  float music_volume() const { return music_volume_; }
  float effects_volume() const { return effects_volume_; }
  std::size_t looping_effects() const { return looping_.size(); }
  static bool looks_like_mp3(const std::string& path);

 private:
  float music_volume_ = 1, effects_volume_ = 1;
  int next_id_ = 0;
  std::set<int> looping_;
};

// Every host method exists and returns at once, except those named in `missing` (for tests of
// a host that lacks a method). Calls are not recorded: the engine traces them.
class HeadlessHost : public HostCalls {
 public:
  explicit HeadlessHost(std::set<std::string> missing = {}) : missing_(std::move(missing)) {}
  bool call_static(const std::string& class_path, const std::string& method,
                   const std::string& signature) override;

 private:
  std::set<std::string> missing_;
};

// Draws nothing; counts the batches of each list as its draw calls.
class CountingRenderer : public Renderer {
 public:
  void draw(const DrawList& list, TextureCache& textures) override;
  int last_draw_calls() const override { return last_draw_calls_; }
  long frames_drawn() const { return frames_drawn_; }

 private:
  int last_draw_calls_ = 0;
  long frames_drawn_ = 0;
};

// Keeps the trace as lines "FRAME KIND TEXT" ("FRAME KIND" when the text is empty).
class MemoryTrace : public TraceSink {
 public:
  void event(long frame, std::string_view kind, std::string_view text) override;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Lines whose "KIND TEXT" part equals `kind_and_text` (frame ignored).
  int count(std::string_view kind_and_text) const;

 private:
  std::vector<std::string> lines_;
};

// Writes "FRAME KIND TEXT\n" lines to a C stream or a C++ stream, flushing after each.
class StreamTrace : public TraceSink {
 public:
  explicit StreamTrace(std::FILE* out) : file_(out) {}
  explicit StreamTrace(std::ostream& out) : stream_(&out) {}
  void event(long frame, std::string_view kind, std::string_view text) override;

 private:
  std::FILE* file_ = nullptr;
  std::ostream* stream_ = nullptr;
};

// One trace line as the sinks write it, without the line break.
std::string trace_line(long frame, std::string_view kind, std::string_view text);

// Services for a headless engine: files from `asset_dir`, libpng pictures, headless audio and
// host, the given trace and fonts (real font rendering is a platform backend's), and the system's
// random source as the game's (replace it with make_seeded_random for runs that must repeat;
// particles draw from the engine's own fixed-seed stream either way).
Services make_headless_services(const std::string& asset_dir, std::unique_ptr<TraceSink> trace,
                                std::unique_ptr<Fonts> fonts);

}  // namespace eng

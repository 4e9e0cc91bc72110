// Decoding ahead: pictures, sounds and lines of text that a screen will soon need are decoded
// (or rendered) before it asks, on a worker thread, or, where there are no threads (the web
// build), one at a time in the frame loop's idle time. The frame thread only collects finished
// pictures and lines into the texture cache; the renderer uploads them from there. Nothing here
// changes what the game does or traces: a picture or line not ready in time is made where it is
// first needed, as without a preloader.
//
// Behaviour:
// - ask() is the policy every platform shares: given what a screen wants, it asks for the
//   pictures the texture cache holds neither decoded nor uploaded (decoded from the file bytes
//   the cache holds, when it holds them, without reading the file again), the file bytes of the
//   pictures the wish holds compressed, the sounds, and the lines of text not made yet, and marks
//   the known pictures waiting.
// - want() replaces the list of wanted jobs; one no longer wanted that has not started is
//   dropped, one being decoded or waiting to be collected is not queued again, and a result no
//   longer wanted when it is collected is dropped (a screen left meanwhile keeps nothing of it).
//   Jobs run in the order given. The caller leaves out what is already decoded, made or
//   uploaded.
// - Every file is read through Files, on the worker: a picture's bytes with Files::read (and its
//   size bound), a sound's or font's path with Files::native_path. A sound found there is
//   remembered (found_path), so that playing it needs no file lookup of its own.
// - A picture's result is handed to TextureCache::adopt_decoded by collect(), a picture's file
//   bytes to TextureCache::hold_bytes; a picture that cannot be read or decoded is left for the
//   cache to report when the game loads it.
// - A line's image becomes a memory texture under the job's name (TextureCache::add_image_ahead);
//   a line that cannot be rendered is left for whoever shows it to render and report.
// - Sounds are decoded into the audio backend's own cache through the decoder; nothing comes
//   back for them.
// - The decoder's methods run on the worker thread (one at a time): they must guard whatever
//   they share with the frame thread. The queue and results are guarded by one mutex here.
// Depends on: the standard library's threads, engine/services (image, files); preload.cpp on the
// texture cache and engine/scene/label.h (the key a line's texture goes under).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/services/image.h"

namespace eng {

class Files;
class TextureCache;

// The platform's decoders: pictures from their file's bytes (`file` names it, for a platform
// that may have its pixels already), sounds and fonts at native paths (from Files::native_path).
class PreloadDecoder {
 public:
  virtual ~PreloadDecoder() = default;
  virtual std::optional<Image> decode_picture(const std::string& file,
                                              const std::vector<std::uint8_t>& bytes) = 0;
  virtual void decode_sound(const std::string& native_path) = 0;
  // One line of text as the font service renders it; nothing when it cannot.
  virtual std::optional<Image> render_line(const std::string& font_native_path, int point_size,
                                           const std::string& text) = 0;
};

// A line of text a screen shows.
struct PreloadLine {
  std::string font;  // the game's font file name
  int point_size = 0;
  std::string text;
  bool operator==(const PreloadLine&) const = default;
};

// What a running screen wants at hand: its own files and lines and those of its likely next
// screens. Pictures are held decoded, ready to draw; `held` pictures only as their compressed
// file bytes (a fraction of their pixels' memory): those of screens that open only after the
// running screen says it is heading there (Engine::expect_scene), which are decoded then.
struct PreloadWish {
  std::vector<std::string> pictures;
  std::vector<std::string> sounds;
  std::vector<PreloadLine> lines;
  std::vector<std::string> held{};
};

struct PreloadJob {
  // bytes: a picture's file bytes, read and kept compressed, not decoded.
  enum class Kind { picture, sound, line, bytes } kind = Kind::picture;
  std::string name;    // the texture cache's key: the game's file name, or the line's key
  std::string file;    // the game's file it reads (a line's font)
  int point_size = 0;  // a line's
  std::string text{};  // a line's (file jobs leave it and point_size out)
  // A picture's dense pixels at a high content scale (TextureCache::pixels_file); empty at 1x.
  // Its 1x file is read too: its header gives the picture's size.
  std::string dense_file{};
  // Only the dense pixels will do: the 1x ones are held already.
  bool twin_only = false;
  // A picture's file bytes the cache holds already (the dense twin's when `held_dense`), for a
  // picture of `size`: decoded without reading a file, unless they fail to decode.
  std::shared_ptr<const std::vector<std::uint8_t>> held_bytes{};
  bool held_dense = false;
  Size size{};
};

class Preloader {
 public:
  enum class Mode {
    worker,  // a thread of its own decodes
    idle,    // the frame loop calls work_one() when it has time to spare
  };
  // `files` must outlive the preloader; the worker reads through it.
  Preloader(std::unique_ptr<PreloadDecoder> decoder, Files& files, Mode mode);
  ~Preloader();  // stops the worker after its current job
  Preloader(const Preloader&) = delete;
  Preloader& operator=(const Preloader&) = delete;

  Mode mode() const { return mode_; }
  // Asks for what `wish` holds that `textures` (when given) does not hold yet.
  void ask(const PreloadWish& wish, TextureCache* textures);
  void want(std::vector<PreloadJob> jobs);
  // Frame thread: hands finished pictures and lines to the cache; returns how many.
  int collect(TextureCache& textures);
  // Idle mode (or anyone willing to wait): decodes the next job on the calling thread; false
  // when there is none.
  bool work_one();
  // Decodes on this thread beside the worker until every wanted job is done; the pictures and
  // lines wait for collect().
  void finish();
  // Jobs wanted and not yet done.
  std::size_t pending() const;
  // The kind of the job work_one() would run next; nothing when none is queued.
  std::optional<PreloadJob::Kind> next_kind() const;
  // The native path of a sound the worker found as a regular file; empty when it has not.
  std::string found_path(const std::string& file) const;

 private:
  struct Ready;
  void run_worker();
  // Decodes the front job, if any; the lock is held on entry and on return, not while decoding.
  bool run_one(std::unique_lock<std::mutex>& lock);
  // The worker's part of a picture job and a bytes job: what comes out of it, if anything.
  std::optional<Ready> decode(const PreloadJob& job);
  std::optional<Ready> read_bytes(const PreloadJob& job);
  // True when a job of this name and kind is in `jobs`.
  using JobKey = std::pair<std::string, PreloadJob::Kind>;
  static bool holds(const std::vector<JobKey>& jobs, const std::string& name,
                    PreloadJob::Kind kind);

  std::unique_ptr<PreloadDecoder> decoder_;
  Files& files_;
  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or stop
  std::condition_variable done_;  // finish(): a job finished
  std::deque<PreloadJob> queue_;
  std::vector<JobKey> running_;  // jobs being decoded now
  std::vector<JobKey> wanted_;   // every job the last want() named, busy ones included
  struct Ready {
    std::string name;
    PreloadJob::Kind kind = PreloadJob::Kind::picture;
    Image image{};
    bool opaque = false;
    Size size{};  // a picture's, from its 1x header
    // A bytes job's: the file bytes, the dense twin's when `dense`.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes{};
    bool dense = false;
  };
  std::vector<Ready> ready_;
  std::unordered_map<std::string, std::string> found_;  // sounds: file -> native path
  bool stop_ = false;
  std::thread worker_;
};

// The mode a platform takes unless told otherwise: a worker where the build has threads (the
// web build's libraries are made without them).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr Preloader::Mode kDefaultPreloadMode = Preloader::Mode::idle;
#else
inline constexpr Preloader::Mode kDefaultPreloadMode = Preloader::Mode::worker;
#endif

}  // namespace eng

// Decoding ahead on a worker thread or in idle time; see preload.h.
#include "engine/runtime/preload.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/runtime/png.h"
#include "engine/runtime/textures.h"
#include "engine/scene/label.h"
#include "engine/services/files.h"

namespace eng {

// Fills the texture cache ahead of need by running decode jobs outside the frame's own work. ask()
// compares a wish with the cache and hands the rest to want(), which replaces queue_. run_one()
// then moves a job from queue_ through running_ and, if it yields an image or bytes, into ready_,
// which collect() empties into the cache. The worker loop, work_one() and finish() all go through
// run_one(). mutex_ guards the lists, found_ and stop_, and is released while a job reads and
// decodes.
Preloader::Preloader(std::unique_ptr<PreloadDecoder> decoder, Files& files, Mode mode)
    : decoder_(std::move(decoder)), files_(files), mode_(mode) {
  if (mode_ == Mode::worker) worker_ = std::thread([this] { run_worker(); });
}

// stop_ is set under the lock so the worker cannot miss it between testing its wait condition and
// going to sleep. A job already running finishes before join() returns; in idle mode there is no
// thread to join.
Preloader::~Preloader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// The cache is read and marked here without mutex_, so this belongs on the thread that calls
// collect().
void Preloader::ask(const PreloadWish& wish, TextureCache* textures) {
  std::vector<PreloadJob> jobs;
  const auto dense_file = [textures](const std::string& picture) {
    return textures && textures->high_density() ? textures->pixels_file(picture) : std::string();
  };
  for (const std::string& picture : wish.pictures) {
    const Texture* t = textures ? textures->lookup(picture) : nullptr;
    // A picture held at 1x at a high content scale is asked for again once its twin is there.
    const bool held = t && (t->pixels || t->state == Texture::State::resident);
    if (held && (!textures->wants_twin(*t) || !files_.arrived(textures->pixels_file(picture))))
      continue;
    if (textures) textures->mark_waiting(picture);
    jobs.push_back({PreloadJob::Kind::picture, picture, picture});
    jobs.back().dense_file = dense_file(picture);
    // With 1x pixels already held, a failed dense decode must yield nothing rather than decode the
    // 1x file again.
    jobs.back().twin_only = held;
    if (t && t->bytes) {
      // The job shares ownership of the bytes, so they outlive a release by the cache while the
      // job waits or runs.
      jobs.back().held_bytes = t->bytes;
      jobs.back().held_dense = t->dense_bytes;
      jobs.back().size = {static_cast<float>(t->width), static_cast<float>(t->height)};
    }
  }
  for (const std::string& picture : wish.held) {
    const Texture* t = textures ? textures->lookup(picture) : nullptr;
    if (t && (t->pixels || t->bytes || t->state == Texture::State::resident)) continue;
    jobs.push_back({PreloadJob::Kind::bytes, picture, picture});
    jobs.back().dense_file = dense_file(picture);
  }
  for (const std::string& sound : wish.sounds) {
    jobs.push_back({PreloadJob::Kind::sound, sound, sound});
  }
  // Lines under the key their labels look for; one made already stays made.
  for (const PreloadLine& line : wish.lines) {
    std::string key = Label::texture_key(line.font, line.point_size, line.text);
    if (textures && textures->lookup(key)) continue;
    jobs.push_back({PreloadJob::Kind::line, std::move(key), line.font, line.point_size, line.text});
  }
  want(std::move(jobs));
}

bool Preloader::holds(const std::vector<JobKey>& jobs, const std::string& name,
                      PreloadJob::Kind kind) {
  return std::any_of(jobs.begin(), jobs.end(),
                     [&](const JobKey& k) { return k.second == kind && k.first == name; });
}

void Preloader::want(std::vector<PreloadJob> jobs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only jobs not yet started are dropped. Those in running_ and ready_ stay, and the rebuilt
    // wanted_ decides in collect() whether their results are kept.
    queue_.clear();
    wanted_.clear();
    for (PreloadJob& job : jobs) {
      if (job.file.empty()) continue;
      // Recorded before the busy test, since collect() would otherwise discard the result of a job
      // that is already under way. The name must also be copied before the job is moved into the
      // queue.
      wanted_.emplace_back(job.name, job.kind);
      const bool busy = holds(running_, job.name, job.kind) ||
                        std::any_of(ready_.begin(), ready_.end(), [&](const Ready& r) {
                          return r.kind == job.kind && r.name == job.name;
                        });
      if (!busy) queue_.push_back(std::move(job));
    }
  }
  wake_.notify_all();
  // Clearing the queue can satisfy finish() without a job ending, so its waiter is woken here too.
  done_.notify_all();
}

// Tries the held bytes, then the dense file, then the 1x file, each only if the one before gave no
// usable image. Runs without mutex_, so it must not touch the queue or the results.
std::optional<Preloader::Ready> Preloader::decode(const PreloadJob& job) {
  Ready r{job.name, job.kind};
  std::optional<Image> image;
  // Bytes the cache held: no file is read for them, unless they fail.
  if (job.held_bytes) {
    image = decoder_->decode_picture(job.held_dense ? job.dense_file : job.file, *job.held_bytes);
    const int width = static_cast<int>(job.size.width), height = static_cast<int>(job.size.height);
    // For a 100x50 picture, held dense bytes may decode to 200x100, but held 1x bytes must give
    // exactly 100x50. A mismatch falls through to reading the files.
    if (image && !fits_picture(*image, width, height, job.held_dense)) image.reset();
    r.size = job.size;
  }
  if (!image) {
    const auto bytes = files_.read(job.file);
    if (!bytes) return std::nullopt;  // left for the cache to report when the game loads it
    // Dense pixels stand for the picture of the 1x header's size.
    const auto header =
        job.dense_file.empty() ? std::nullopt : read_png_size(bytes->data(), bytes->size());
    if (header) {
      if (auto dense = files_.read(job.dense_file))
        image = decoder_->decode_picture(job.dense_file, *dense);
      if (image && !fits_picture(*image, header->width, header->height, true)) image.reset();
      r.size = {static_cast<float>(header->width), static_cast<float>(header->height)};
    }
    if (!image && !job.twin_only) {
      image = decoder_->decode_picture(job.file, *bytes);
      if (image) r.size = {static_cast<float>(image->width), static_cast<float>(image->height)};
    }
  }
  if (!image) return std::nullopt;
  r.opaque = fully_opaque(*image);  // off the frame thread, like the decoding
  r.image = std::move(*image);
  return r;
}

// The 1x file is read even when a dense one exists, because its header gives the size. The dense
// bytes then replace it unchecked; their pixels are measured when they are decoded.
std::optional<Preloader::Ready> Preloader::read_bytes(const PreloadJob& job) {
  auto bytes = files_.read(job.file);
  const auto header = bytes ? read_png_size(bytes->data(), bytes->size()) : std::nullopt;
  if (!header) return std::nullopt;  // left for the cache to report when the game loads it
  Ready r{job.name, job.kind};
  r.size = {static_cast<float>(header->width), static_cast<float>(header->height)};
  if (!job.dense_file.empty()) {
    if (auto dense = files_.read(job.dense_file)) {
      bytes = std::move(dense);
      r.dense = true;
    }
  }
  r.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  return r;
}

bool Preloader::run_one(std::unique_lock<std::mutex>& lock) {
  if (queue_.empty()) return false;
  PreloadJob job = std::move(queue_.front());
  queue_.pop_front();
  // Listed before the lock is released, so want() sees the job as busy and finish() waits for it.
  running_.emplace_back(job.name, job.kind);
  lock.unlock();
  std::optional<Ready> ready;
  std::string found;  // a sound's path, when it is a regular file
  switch (job.kind) {
    case PreloadJob::Kind::picture:
      ready = decode(job);
      break;
    case PreloadJob::Kind::bytes:
      ready = read_bytes(job);
      break;
    case PreloadJob::Kind::line:
      if (std::string path = files_.native_path(job.file); !path.empty()) {
        if (auto image = decoder_->render_line(path, job.point_size, job.text))
          ready = Ready{job.name, job.kind, std::move(*image)};
      }
      break;
    case PreloadJob::Kind::sound: {
      std::string path = files_.native_path(job.file);
      // With an error code, a failed file query counts as "not a regular file" instead of throwing
      // on the worker.
      std::error_code ec;
      if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        decoder_->decode_sound(path);
        found = std::move(path);
      }
      break;
    }
  }
  lock.lock();
  if (!found.empty()) found_[job.file] = std::move(found);
  // Leaving running_ and entering ready_ happen under one lock, so want() cannot find the job in
  // neither list and queue it again. job.name must still be intact here.
  running_.erase(std::find(running_.begin(), running_.end(), JobKey(job.name, job.kind)));
  if (ready) ready_.push_back(std::move(*ready));
  done_.notify_all();
  return true;
}

void Preloader::run_worker() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    // The queue is tried before sleeping, and the wait tests its condition first, so a job queued
    // before the worker got here is not missed.
    if (!run_one(lock)) wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
  }
}

bool Preloader::work_one() {
  std::unique_lock<std::mutex> lock(mutex_);
  return run_one(lock);
}

int Preloader::collect(TextureCache& textures) {
  std::vector<Ready> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Results are taken in one swap and handed over after unlocking, so the worker is not held up
    // by cache work.
    ready.swap(ready_);
    // A result no longer wanted belongs to a screen left meanwhile: nothing keeps it.
    std::erase_if(ready, [this](const Ready& r) { return !holds(wanted_, r.name, r.kind); });
  }
  for (Ready& r : ready) {
    switch (r.kind) {
      case PreloadJob::Kind::line:
        textures.add_image_ahead(r.name, std::move(r.image));
        break;
      case PreloadJob::Kind::bytes:
        textures.hold_bytes(r.name, std::move(r.bytes), r.dense, r.size);
        break;
      default:
        textures.adopt_decoded(r.name, std::move(r.image), r.opaque, r.size);
        break;
    }
  }
  // Counts the results handed over, including those the cache turns down.
  return static_cast<int>(ready.size());
}

void Preloader::finish() {
  // The caller decodes beside the worker rather than sit waiting for it.
  std::unique_lock<std::mutex> lock(mutex_);
  while (run_one(lock)) {
  }
  // An empty queue is not enough: the worker may still be decoding the last job it took.
  done_.wait(lock, [this] { return queue_.empty() && running_.empty(); });
}

std::string Preloader::found_path(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = found_.find(file);
  return it == found_.end() ? std::string() : it->second;
}

std::size_t Preloader::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + running_.size();
}

std::optional<PreloadJob::Kind> Preloader::next_kind() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  return queue_.front().kind;
}

}  // namespace eng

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

Preloader::Preloader(std::unique_ptr<PreloadDecoder> decoder, Files& files, Mode mode)
    : decoder_(std::move(decoder)), files_(files), mode_(mode) {
  if (mode_ == Mode::worker) worker_ = std::thread([this] { run_worker(); });
}

Preloader::~Preloader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void Preloader::ask(const PreloadWish& wish, TextureCache* textures) {
  std::vector<PreloadJob> jobs;
  for (const std::string& picture : wish.pictures) {
    const Texture* t = textures ? textures->lookup(picture) : nullptr;
    // A picture held at 1x at a high content scale is asked for again once its twin is there.
    const bool held = t && (t->pixels || t->state == Texture::State::resident);
    if (held && (!textures->wants_twin(*t) || !files_.arrived(textures->pixels_file(picture))))
      continue;
    if (textures) textures->mark_waiting(picture);
    jobs.push_back({PreloadJob::Kind::picture, picture, picture});
    if (textures && textures->high_density())
      jobs.back().dense_file = textures->pixels_file(picture);
    jobs.back().twin_only = held;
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

void Preloader::want(std::vector<PreloadJob> jobs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (PreloadJob& job : jobs) {
      const bool busy = std::find(running_.begin(), running_.end(), job.name) != running_.end() ||
                        std::any_of(ready_.begin(), ready_.end(),
                                    [&](const Ready& r) { return r.name == job.name; });
      if (!busy && !job.file.empty()) queue_.push_back(std::move(job));
    }
  }
  wake_.notify_all();
  done_.notify_all();
}

bool Preloader::run_one(std::unique_lock<std::mutex>& lock) {
  if (queue_.empty()) return false;
  PreloadJob job = std::move(queue_.front());
  queue_.pop_front();
  running_.push_back(job.name);
  lock.unlock();
  std::optional<Image> image;
  bool opaque = false;
  Size size;
  std::string found;  // a sound's path, when it is a regular file
  switch (job.kind) {
    case PreloadJob::Kind::picture: {
      const auto bytes = files_.read(job.file);
      if (!bytes) break;  // left for the cache to report when the game loads it
      // Dense pixels stand for the picture of the 1x header's size.
      const auto header =
          job.dense_file.empty() ? std::nullopt : read_png_size(bytes->data(), bytes->size());
      if (header) {
        if (auto dense = files_.read(job.dense_file))
          image = decoder_->decode_picture(job.dense_file, *dense);
        if (image && !fits_picture(*image, header->width, header->height, true)) image.reset();
        size = {static_cast<float>(header->width), static_cast<float>(header->height)};
      }
      if (!image && !job.twin_only) {
        image = decoder_->decode_picture(job.file, *bytes);
        if (image) size = {static_cast<float>(image->width), static_cast<float>(image->height)};
      }
      opaque = image && fully_opaque(*image);  // off the frame thread, like the decoding
      break;
    }
    case PreloadJob::Kind::line:
      if (std::string path = files_.native_path(job.file); !path.empty()) {
        image = decoder_->render_line(path, job.point_size, job.text);
      }
      break;
    case PreloadJob::Kind::sound: {
      std::string path = files_.native_path(job.file);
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
  running_.erase(std::find(running_.begin(), running_.end(), job.name));
  if (image) {
    ready_.push_back(
        {std::move(job.name), std::move(*image), opaque, job.kind == PreloadJob::Kind::line, size});
  }
  done_.notify_all();
  return true;
}

void Preloader::run_worker() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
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
    ready.swap(ready_);
  }
  for (Ready& r : ready) {
    if (r.line) {
      textures.add_image_ahead(r.name, std::move(r.image));
    } else {
      textures.adopt_decoded(r.name, std::move(r.image), r.opaque, r.size);
    }
  }
  return static_cast<int>(ready.size());
}

void Preloader::finish() {
  // The caller decodes beside the worker rather than sit waiting for it.
  std::unique_lock<std::mutex> lock(mutex_);
  while (run_one(lock)) {
  }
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

}  // namespace eng

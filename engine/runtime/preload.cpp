// Decoding ahead on a worker thread or in idle time; see preload.h.
#include "engine/runtime/preload.h"

#include <algorithm>

#include "engine/runtime/textures.h"

namespace eng {

Preloader::Preloader(std::unique_ptr<PreloadDecoder> decoder, Mode mode)
    : decoder_(std::move(decoder)), mode_(mode) {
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

void Preloader::want(std::vector<PreloadJob> jobs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (PreloadJob& job : jobs) {
      const bool busy = std::find(running_.begin(), running_.end(), job.name) != running_.end() ||
                        std::any_of(ready_.begin(), ready_.end(),
                                    [&](const Ready& r) { return r.name == job.name; });
      if (!busy && !job.path.empty()) queue_.push_back(std::move(job));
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
  switch (job.kind) {
    case PreloadJob::Kind::picture:
      image = decoder_->decode_picture(job.path);
      opaque = image && fully_opaque(*image);  // off the frame thread, like the decoding
      break;
    case PreloadJob::Kind::line:
      image = decoder_->render_line(job.path, job.point_size, job.text);
      break;
    case PreloadJob::Kind::sound:
      decoder_->decode_sound(job.path);
      break;
  }
  lock.lock();
  running_.erase(std::find(running_.begin(), running_.end(), job.name));
  if (image) {
    ready_.push_back(
        {std::move(job.name), std::move(*image), opaque, job.kind == PreloadJob::Kind::line});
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
      textures.adopt_decoded(r.name, std::move(r.image), r.opaque);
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

std::size_t Preloader::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + running_.size();
}

}  // namespace eng

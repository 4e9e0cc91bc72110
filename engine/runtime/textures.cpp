// Texture cache: one record and one state machine a texture; see textures.h.
#include "engine/runtime/textures.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "engine/runtime/png.h"
#include "engine/services/files.h"

namespace eng {
namespace {

// Keeps one record for each texture, found by name or by id, and moves it between the named,
// waiting, decoded, resident and released states. get() makes a record from the file's header
// alone; pixels arrive later, from pixels_for() on demand or from adopt_decoded() ahead of time.
// Images decoded ahead have their ids put in upload_queue_, and uploaded() takes them out and
// drops pixels that a file can supply again. keep_only() releases what a screen no longer needs,
// and version tells renderers that a texture's content has changed. No lock is taken here, so
// callers must stay on one thread.
std::shared_ptr<const Image> placeholder_pixels() {
  static const std::shared_ptr<const Image> image = [] {
    auto img = std::make_shared<Image>();
    const int n = TextureCache::kPlaceholderSize;
    img->width = img->height = n;
    img->rgba.resize(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * n + x) * 4];
        // Squares of 8 pixels: (9, 3) gives 1 + 0, odd, so white; (9, 9) gives 1 + 1, even, so
        // magenta. Only the green byte differs.
        bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
      }
    }
    return img;
  }();
  return image;
}

bool whole(const Image& image) {
  return image.width > 0 && image.height > 0 && pixels_fit_size(image);
}

}  // namespace

const Image& checker_image() { return *placeholder_pixels(); }

// Dense pixels may miss twice the size by one on each side: a 50-pixel side accepts 99 to 101. The
// exact 1x size passes whether or not `dense` is set.
bool fits_picture(const Image& image, int width, int height, bool dense) {
  if (image.width == width && image.height == height) return true;
  const auto near_twice = [](int pixels, int side) { return std::abs(pixels - 2 * side) <= 1; };
  return dense && near_twice(image.width, width) && near_twice(image.height, height);
}

bool fully_opaque(const Image& image) {
  const std::size_t n = image.rgba.size();
  for (std::size_t i = 3; i < n; i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  // An image without pixels does not count as opaque.
  return n > 0;
}

TextureCache::TextureCache(Files& files, ImageDecoder& images,
                           std::function<void(const std::string&)> report_error)
    : files_(files), images_(images), report_error_(std::move(report_error)) {}

Texture& TextureCache::make(const std::string& name) {
  auto t = std::make_unique<Texture>();
  // Ids start at 1 and equal the record's index plus one. by_id_ and decode_reported_ must
  // therefore grow together and keep their order. Records sit behind pointers, so references to
  // them survive the vector growing.
  t->id = static_cast<TextureId>(by_id_.size() + 1);
  t->name = name;
  by_name_[name] = t->id;
  by_id_.push_back(std::move(t));
  decode_reported_.push_back(false);
  return *by_id_.back();
}

// A file that cannot be read or parsed gets a record too, so later calls return the placeholder
// without reading or reporting again.
const Texture& TextureCache::get(const std::string& file) {
  if (auto it = by_name_.find(file); it != by_name_.end()) return *by_id_[it->second - 1];

  std::optional<PngSize> size;
  std::optional<std::vector<std::uint8_t>> bytes = files_.read(file);
  if (bytes) {
    size = read_png_size(bytes->data(), bytes->size());
    if (!size && report_error_) report_error_(file + " is not a complete PNG picture");
  } else if (report_error_) {
    report_error_("cannot read " + file);
  }
  Texture& t = make(file);
  if (size) {
    t.width = size->width;
    t.height = size->height;
    // Kept for the decoder, unless its pixels come from the dense file.
    if (!high_density_) {
      t.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    }
  } else {
    t.width = t.height = kPlaceholderSize;
    t.placeholder = true;
    t.state = Texture::State::decoded;
    t.pixels = placeholder_pixels();
  }
  return t;
}

const Texture& TextureCache::add_image(const std::string& key, Image image) {
  auto pixels = std::make_shared<const Image>(std::move(image));
  Texture* t = nullptr;
  if (auto it = by_name_.find(key); it != by_name_.end()) {
    t = by_id_[it->second - 1].get();
    // The id stays the same when an image is replaced, so the version is what shows renderers the
    // change. The failure flag is cleared because it spoke of the old content.
    ++t->version;
    t->placeholder = false;
    decode_reported_[t->id - 1] = false;
  } else {
    t = &make(key);
  }
  // Marks the texture as having no file to reload from, which makes uploaded() and keep_only()
  // leave its pixels alone.
  t->file = false;
  t->width = pixels->width;
  t->height = pixels->height;
  t->state = Texture::State::decoded;
  t->pixels = std::move(pixels);
  return *t;
}

const Texture* TextureCache::find(TextureId id) const {
  if (id == kNoTexture || id > by_id_.size()) return nullptr;
  return by_id_[id - 1].get();
}

const Texture* TextureCache::lookup(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : by_id_[it->second - 1].get();
}

std::vector<std::string> TextureCache::file_names() const {
  std::vector<std::string> names;
  for (const auto& t : by_id_) {
    if (t->file) names.push_back(t->name);
  }
  return names;
}

// The last value handed out is true only when this call did the decoding.
TextureCache::Handout TextureCache::pixels_for(TextureId id) {
  if (id == kNoTexture || id > by_id_.size()) return {};
  Texture& t = *by_id_[id - 1];
  if (t.pixels) return {t.pixels, t.opaque, false};
  // Not decoded ahead, or released, or resident in another renderer: decode the dense file, or
  // the file's bytes, from the bytes held or, when none are, read again.
  std::shared_ptr<const std::vector<std::uint8_t>> held = std::move(t.bytes);
  // The held bytes leave the record here whether or not they decode; after a failure the next call
  // reads the file again.
  const bool held_dense = std::exchange(t.dense_bytes, false);
  const auto bytes_of = [&](bool dense) -> std::shared_ptr<const std::vector<std::uint8_t>> {
    // Held bytes serve only their own density. If dense bytes are held but the content scale has
    // since dropped, the 1x file is read instead.
    if (held && held_dense == dense) return held;
    auto read = files_.read(dense ? pixels_file(t.name) : t.name);
    return read ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*read)) : nullptr;
  };
  std::optional<Image> image;
  if (high_density_) {
    if (auto dense = bytes_of(true)) {
      image = images_.decode(dense->data(), dense->size());
      if (image && !fits_picture(*image, t.width, t.height, true)) image.reset();
    }
  }
  // Stays false when the 1x file has to stand in, so wants_twin() can still ask for the dense
  // pixels later.
  t.dense = image.has_value();
  if (!image) {
    if (auto bytes = bytes_of(false)) image = images_.decode(bytes->data(), bytes->size());
    // The 1x pixels must match the recorded size exactly; the one-pixel slack is for dense files
    // only.
    if (image && (image->width != t.width || image->height != t.height)) image.reset();
  }
  if (!image || !whole(*image)) {
    report_decode_failure(t);
    return {};
  }
  t.opaque = fully_opaque(*image);
  t.pixels = std::make_shared<const Image>(std::move(*image));
  t.state = Texture::State::decoded;
  return {t.pixels, t.opaque, true};
}

void TextureCache::leave_queue(TextureId id) {
  const auto it = std::find(upload_queue_.begin(), upload_queue_.end(), id);
  if (it != upload_queue_.end()) upload_queue_.erase(it);
}

void TextureCache::uploaded(TextureId id) {
  if (id == kNoTexture || id > by_id_.size()) return;
  Texture& t = *by_id_[id - 1];
  leave_queue(id);
  t.state = Texture::State::resident;
  // File pixels can be decoded again, so they are freed once uploaded. Memory textures have no
  // other source, and placeholders share one image, so both keep theirs.
  if (t.file && !t.placeholder) t.pixels.reset();
}

void TextureCache::report_decode_failure(const Texture& t) {
  // One report for each texture, however often pixels_for() retries it; add_image() allows a new
  // one.
  if (t.id == kNoTexture || t.id > decode_reported_.size() || decode_reported_[t.id - 1]) return;
  decode_reported_[t.id - 1] = true;
  if (report_error_) report_error_(t.name + " could not be decoded");
}

void TextureCache::set_content_scale(float device_pixels_per_point) {
  // Records already decoded are left as they are; wants_twin() picks out those that now need
  // sharper pixels.
  high_density_ = device_pixels_per_point > kHighDensityAbove;
}

std::string TextureCache::pixels_file(const std::string& file) const {
  return high_density_ ? std::string(kHighDensityFolder) + "/" + file : file;
}

bool TextureCache::wants_twin(const Texture& t) const {
  return high_density_ && t.file && !t.placeholder && !t.dense &&
         (t.pixels || t.state == Texture::State::resident);
}

void TextureCache::adopt_decoded(const std::string& file, Image image, bool opaque, Size size) {
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  if (!whole(image) || width <= 0 || height <= 0 ||
      !fits_picture(image, width, height, high_density_)) {
    return;
  }
  // Density is read off the size: 200x100 pixels for a 100x50 picture are dense, 100x50 pixels are
  // not.
  const bool dense = image.width != width || image.height != height;
  Texture* t = nullptr;
  if (auto it = by_name_.find(file); it != by_name_.end()) {
    t = by_id_[it->second - 1].get();
    const bool held = t->pixels || t->state == Texture::State::resident;
    // The recorded size may already be in use, so a result of another size is refused rather than
    // changing it.
    if (!t->file || t->placeholder || t->width != width || t->height != height) return;
    if (held && !(dense && wants_twin(*t))) return;
    if (held) {  // sharper pixels in place of the 1x ones: renderers upload them again
      ++t->version;
      // The id is queued again at the end of this method; without this it could stand in the queue
      // twice.
      leave_queue(t->id);
    }
  } else {
    t = &make(file);
    t->width = width;
    t->height = height;
  }
  t->state = Texture::State::decoded;
  t->opaque = opaque;
  t->dense = dense;
  t->bytes.reset();
  t->dense_bytes = false;
  t->pixels = std::make_shared<const Image>(std::move(image));
  upload_queue_.push_back(t->id);
}

void TextureCache::add_image_ahead(const std::string& key, Image image) {
  // A texture made under this key in the meantime wins, and the late image is dropped.
  if (by_name_.count(key) != 0 || !pixels_fit_size(image)) return;
  upload_queue_.push_back(add_image(key, std::move(image)).id);
}

void TextureCache::hold_bytes(const std::string& file,
                              std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool dense,
                              Size size) {
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  if (!bytes || width <= 0 || height <= 0) return;
  Texture* t = nullptr;
  if (auto it = by_name_.find(file); it != by_name_.end()) {
    t = by_id_[it->second - 1].get();
    // Bytes only fill a record that has nothing yet; they do not replace pixels, a renderer's copy
    // or earlier bytes.
    if (!t->file || t->placeholder || t->pixels || t->bytes ||
        t->state == Texture::State::resident || t->width != width || t->height != height) {
      return;
    }
  } else {
    t = &make(file);
    t->width = width;
    t->height = height;
  }
  // A waiting record goes back to named, since bytes alone cannot be drawn; mark_waiting() can
  // move it on again when its decoding is asked for.
  t->state = Texture::State::named;
  t->bytes = std::move(bytes);
  t->dense_bytes = dense;
}

void TextureCache::mark_waiting(const std::string& file) {
  auto it = by_name_.find(file);
  // No record is made for an unknown name, because its size is not known yet.
  if (it == by_name_.end()) return;
  Texture& t = *by_id_[it->second - 1];
  if (t.file && (t.state == Texture::State::named || t.state == Texture::State::released)) {
    t.state = Texture::State::waiting;
  }
}

void TextureCache::keep_only(const std::vector<std::string>& files,
                             const std::vector<std::string>& held) {
  const std::unordered_set<std::string> keep(files.begin(), files.end());
  const std::unordered_set<std::string> as_bytes(held.begin(), held.end());
  bool released = false;
  for (const auto& t : by_id_) {
    if (!t->file || t->placeholder || t->state == Texture::State::released ||
        keep.count(t->name) != 0) {
      continue;
    }
    // Only a record that is not drawable keeps its bytes by being in `held`. A drawable one is
    // released like the rest, after which Preloader::ask() can request its bytes anew.
    const bool drawable =
        t->state == Texture::State::decoded || t->state == Texture::State::resident;
    // Held as bytes: the bytes stay, pixels and a renderer's copy go.
    if (!drawable && as_bytes.count(t->name) != 0) continue;
    if (drawable) {
      // Only drawable textures can have a copy in a renderer, so only they raise the version.
      // releases_ goes up once a call, however many were released.
      released = true;
      ++t->version;
    }
    leave_queue(t->id);
    t->state = Texture::State::released;
    t->pixels.reset();
    t->bytes.reset();
    t->dense_bytes = false;
  }
  if (released) ++releases_;
}

TextureCache::Held TextureCache::held_bytes() const {
  Held held;
  for (const auto& t : by_id_) {
    if (t->bytes) held.bytes += t->bytes->size();
    // Placeholders are left out because they share one image, and resident textures even where
    // their pixels are kept. A decoded 100x50 picture adds 100 * 50 * 4 = 20000 bytes.
    if (t->pixels && t->state != Texture::State::resident && !t->placeholder)
      held.pixels += t->pixels->rgba.size();
  }
  return held;
}

}  // namespace eng

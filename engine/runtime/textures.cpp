// Texture cache: file textures sized from their PNG header, memory textures, placeholders.
#include "engine/runtime/textures.h"

#include <algorithm>

#include "engine/runtime/png.h"
#include "engine/services/files.h"

namespace eng {
namespace {

std::shared_ptr<const Image> placeholder_pixels() {
  static const std::shared_ptr<const Image> image = [] {
    auto img = std::make_shared<Image>();
    const int n = TextureCache::kPlaceholderSize;
    img->width = img->height = n;
    img->rgba.resize(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * n + x) * 4];
        bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
      }
    }
    return img;
  }();
  return image;
}

}  // namespace

const Image& checker_image() { return *placeholder_pixels(); }

TextureCache::TextureCache(Files& files, std::function<void(const std::string&)> report_error)
    : files_(files), report_error_(std::move(report_error)) {}

const Texture& TextureCache::get(const std::string& file) {
  if (auto it = by_name_.find(file); it != by_name_.end()) return *by_id_[it->second - 1];

  auto t = std::make_unique<Texture>();
  t->id = static_cast<TextureId>(by_id_.size() + 1);
  t->name = file;
  std::optional<PngSize> size;
  if (auto bytes = files_.read(file)) {
    size = read_png_size(bytes->data(), bytes->size());
    if (!size && report_error_) report_error_(file + " is not a complete PNG picture");
  } else if (report_error_) {
    report_error_("cannot read " + file);
  }
  if (size) {
    t->width = size->width;
    t->height = size->height;
  } else {
    t->width = t->height = kPlaceholderSize;
    t->placeholder = true;
    t->pixels = placeholder_pixels();
  }
  by_name_[file] = t->id;
  by_id_.push_back(std::move(t));
  decode_reported_.push_back(false);
  return *by_id_.back();
}

const Texture& TextureCache::add_image(const std::string& key, Image image) {
  auto pixels = std::make_shared<const Image>(std::move(image));
  if (auto it = by_name_.find(key); it != by_name_.end()) {
    Texture& t = *by_id_[it->second - 1];
    t.width = pixels->width;
    t.height = pixels->height;
    t.placeholder = false;
    t.pixels = std::move(pixels);
    ++t.version;
    decode_reported_[t.id - 1] = false;
    return t;
  }
  auto t = std::make_unique<Texture>();
  t->id = static_cast<TextureId>(by_id_.size() + 1);
  t->name = key;
  t->width = pixels->width;
  t->height = pixels->height;
  t->pixels = std::move(pixels);
  by_name_[key] = t->id;
  by_id_.push_back(std::move(t));
  decode_reported_.push_back(false);
  return *by_id_.back();
}

const Texture* TextureCache::find(TextureId id) const {
  if (id == kNoTexture || id > by_id_.size()) return nullptr;
  return by_id_[id - 1].get();
}

const Texture* TextureCache::lookup(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : by_id_[it->second - 1].get();
}

std::optional<std::vector<std::uint8_t>> TextureCache::read_file(const Texture& t) {
  if (t.pixels || t.placeholder) return std::nullopt;
  return files_.read(t.name);
}

bool fully_opaque(const Image& image) {
  const std::size_t n = image.rgba.size();
  for (std::size_t i = 3; i < n; i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return n > 0;
}

void TextureCache::adopt_decoded(const std::string& file, Image image, bool opaque) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return;
  }
  Texture* t = nullptr;
  if (auto it = by_name_.find(file); it != by_name_.end()) {
    t = by_id_[it->second - 1].get();
    if (t->pixels || t->placeholder || t->width != image.width || t->height != image.height) return;
  } else {
    auto made = std::make_unique<Texture>();
    made->id = static_cast<TextureId>(by_id_.size() + 1);
    made->name = file;
    made->width = image.width;
    made->height = image.height;
    t = made.get();
    by_name_[file] = t->id;
    by_id_.push_back(std::move(made));
    decode_reported_.push_back(false);
  }
  if (!t->decoded) waiting_upload_.push_back(t->id);
  t->opaque = opaque;
  t->decoded = std::make_shared<const Image>(std::move(image));
}

std::shared_ptr<const Image> TextureCache::take_decoded(TextureId id) {
  if (id == kNoTexture || id > by_id_.size()) return nullptr;
  Texture& t = *by_id_[id - 1];
  if (!t.decoded) return nullptr;
  uploaded(id);
  return std::move(t.decoded);
}

void TextureCache::add_image_ahead(const std::string& key, Image image) {
  if (by_name_.count(key) != 0 || !pixels_fit_size(image)) return;
  waiting_upload_.push_back(add_image(key, std::move(image)).id);
}

void TextureCache::uploaded(TextureId id) {
  const auto it = std::find(waiting_upload_.begin(), waiting_upload_.end(), id);
  if (it != waiting_upload_.end()) waiting_upload_.erase(it);
}

std::vector<std::string> TextureCache::file_names() const {
  std::vector<std::string> names;
  for (const auto& t : by_id_) {
    if (!t->pixels || t->placeholder) names.push_back(t->name);
  }
  return names;
}

void TextureCache::report_decode_failure(const Texture& t) {
  if (t.id == kNoTexture || t.id > decode_reported_.size() || decode_reported_[t.id - 1]) return;
  decode_reported_[t.id - 1] = true;
  if (report_error_) report_error_(t.name + " could not be decoded");
}

}  // namespace eng

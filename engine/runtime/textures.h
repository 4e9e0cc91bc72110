// Texture cache: each image file is read once and kept for the life of the engine. The cache
// knows sizes (read from the PNG header, so the headless backend never decodes pixels); renderers
// realise the pixels on first use. Missing or corrupt files become a placeholder, reported once;
// so does a file whose header claims more than kLargestImageSide either way, or more pixels than
// its data could hold (engine/runtime/png.h), so no renderer allocates for it.
// File textures are read once through Files in get(); renderers read the bytes again with
// read_file when they realise the texture. Placeholders are 64 x 64 with `placeholder` set and
// carry a magenta and white checker in `pixels`. Errors go to the engine as subsystem "image".
// A file texture can also be given its pixels decoded ahead (adopt_decoded, from the preloader):
// a renderer then uploads them instead of decoding, and takes them back (take_decoded) so the
// memory is not held twice. Such a texture is known by its decoded size without a file read.
// A memory texture can be made ahead the same way (add_image_ahead: a line of text rendered by
// the preloader); both wait in waiting_upload() until a renderer has uploaded them.
// Depends on: engine/services (image, renderer); textures.cpp on engine/services/files.h and
// engine/runtime/png.h (sizes from the header).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/image.h"
#include "engine/services/renderer.h"

namespace eng {

class Files;

struct Texture {
  TextureId id = kNoTexture;
  std::string name;  // the file name, or a generated key ("label:...", "particle:...")
  int width = 0;     // pixels
  int height = 0;
  bool placeholder = false;             // the file was missing or unreadable
  std::shared_ptr<const Image> pixels;  // set for textures made in memory and for placeholders
  std::uint32_t version = 0;  // grows when add_image replaces the pixels under the same key
  std::shared_ptr<const Image> decoded;  // a file texture's pixels decoded ahead, not uploaded
  bool opaque = false;                   // known from decoded pixels: every alpha is 255
};

// The picture drawn for a texture that is missing or cannot be decoded: a magenta and white
// checker, 8 pixels a square, kPlaceholderSize square, that nobody mistakes for art.
const Image& checker_image();

// True when every pixel of `image` has alpha 255 (such a picture can be drawn without blending).
bool fully_opaque(const Image& image);

class TextureCache {
 public:
  TextureCache(Files& files, std::function<void(const std::string&)> report_error);
  // The texture of an image file; always returns a texture (a placeholder on failure).
  const Texture& get(const std::string& file);
  // A texture made from pixels in memory under `key`; replaces an earlier one of that key.
  const Texture& add_image(const std::string& key, Image image);
  const Texture* find(TextureId id) const;
  // The texture known under a file name or memory key, or null; never reads a file.
  const Texture* lookup(const std::string& name) const;
  // The encoded file bytes of a file texture, for renderers that decode it.
  std::optional<std::vector<std::uint8_t>> read_file(const Texture& t);
  // Reports a texture that a renderer could not decode (once per texture).
  void report_decode_failure(const Texture& t);
  std::size_t size() const { return by_id_.size(); }

  // Pixels of image file `file` decoded ahead. Ignored for a memory texture or a placeholder,
  // and for pixels of the wrong size. Registers the file when it is not known yet.
  void adopt_decoded(const std::string& file, Image image, bool opaque);
  // A memory texture made ahead of its first use: as add_image, and left in waiting_upload().
  // Ignored when `key` is known already (made meanwhile where it was needed) and for pixels
  // that do not fit their size (left for whoever needs the texture to make and report).
  void add_image_ahead(const std::string& key, Image image);
  // A renderer takes the pixels decoded ahead of texture `id` (null when there are none); the
  // texture leaves waiting_upload().
  std::shared_ptr<const Image> take_decoded(TextureId id);
  // Textures whose pixels came ahead of their first draw (decoded or made ahead) and that no
  // renderer has uploaded yet, in the order they came.
  const std::vector<TextureId>& waiting_upload() const { return waiting_upload_; }
  // A renderer has uploaded texture `id`, or given up on it: it leaves waiting_upload().
  void uploaded(TextureId id);
  // The file names of every file texture known, in the order they were first asked for.
  std::vector<std::string> file_names() const;

  // Placeholder size in pixels for a missing picture.
  static constexpr int kPlaceholderSize = 64;

 private:
  Files& files_;
  std::function<void(const std::string&)> report_error_;
  std::unordered_map<std::string, TextureId> by_name_;
  std::vector<std::unique_ptr<Texture>> by_id_;  // index = id - 1
  std::vector<bool> decode_reported_;
  std::vector<TextureId> waiting_upload_;
};

}  // namespace eng

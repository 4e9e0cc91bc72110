// Texture cache: the one owner of every texture's state. A texture is one record, known by a
// file name or a memory key, with one state machine:
//   named     known by name and size (a file's from its PNG header, so the headless backend
//             never decodes); the file's bytes, read once for the header or held ahead
//             (hold_bytes: the dense twin's at a high content scale), wait for the decoder
//   waiting   the preloader was asked for its pixels
//   decoded   its pixels are in memory (decoded ahead, made in memory, or decoded at a
//             renderer's question), and, when they came ahead, in the upload queue
//   resident  a renderer holds it; a file texture's pixels are dropped then, so they are not
//             held twice (a memory texture keeps its own: nothing could make them again)
//   released  the screens ahead do not need it (keep_only): pixels and bytes dropped; drawn
//             again, it is read and decoded again. A picture the screens ahead want held only
//             as bytes drops its pixels the same way, and is named again once its bytes are held
// A renderer asks one question, pixels_for(), and uploads what it is handed, then says
// uploaded(). Missing or corrupt files become a placeholder (its pixels the checker), reported
// once; so does a file whose header claims more than kLargestImageSide either way, or more pixels
// than its data could hold (engine/runtime/png.h), so no renderer allocates for it. Every file is
// read through Files (and its size bound). Errors go to the engine as subsystem "image".
// Content scale: where the output has more than kHighDensityAbove device pixels per design point,
// a file's pixels come from the same name in the kHighDensityFolder folder, drawn twice as dense:
// the texture keeps its 1x size (layout, hit boxes and the trace do not change) and its pixels
// are twice as wide and tall, which texture coordinates, being relative, draw at half size. A
// picture missing there, or of another size, is drawn from the 1x file. A picture drawn from its
// 1x file there (its twin had not arrived yet) takes its twin's pixels when they are decoded
// later: its version grows, so renderers upload them in place of the 1x ones.
// Depends on: engine/services (image, renderer); textures.cpp on engine/services/files.h and
// engine/runtime/png.h (sizes from the header).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/services/image.h"
#include "engine/services/renderer.h"

namespace eng {

class Files;

struct Texture {
  enum class State { named, waiting, decoded, resident, released };
  TextureId id = kNoTexture;
  std::string name;  // the file name, or a generated key ("label:...", "particle:...")
  int width = 0;     // pixels
  int height = 0;
  State state = State::named;
  bool file = true;           // read from a file; false: made in memory under a key
  bool placeholder = false;   // the file was missing or unreadable: its pixels are the checker
  bool opaque = false;        // known from a file's decoded pixels: every alpha is 255
  bool dense = false;         // its pixels, held or uploaded, are its dense twin's
  std::uint32_t version = 0;  // grows when the pixels under the name change or are released
  // The pixels while decoded; a memory texture's and a placeholder's always.
  std::shared_ptr<const Image> pixels;
  // A file's bytes, from the header read or held ahead, until they are decoded or released.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  bool dense_bytes = false;  // the bytes are the dense twin's (pixels_file at a high scale)
};

// The picture drawn for a texture that is missing or cannot be decoded: a magenta and white
// checker, 8 pixels a square, kPlaceholderSize square, that nobody mistakes for art.
const Image& checker_image();

// True when `image` can stand for the pixels of a picture of `width` x `height`: its own size, or
// with `dense` twice it (a side may be one pixel off twice the 1x side).
bool fits_picture(const Image& image, int width, int height, bool dense);

// True when every pixel of `image` has alpha 255 (such a picture can be drawn without blending).
bool fully_opaque(const Image& image);

class TextureCache {
 public:
  TextureCache(Files& files, ImageDecoder& images,
               std::function<void(const std::string&)> report_error);
  // The texture of an image file; always returns a texture (a placeholder on failure).
  const Texture& get(const std::string& file);
  // A texture made from pixels in memory under `key`; replaces an earlier one of that key.
  const Texture& add_image(const std::string& key, Image image);
  const Texture* find(TextureId id) const;
  // The texture known under a file name or memory key, or null; never reads a file.
  const Texture* lookup(const std::string& name) const;
  std::size_t size() const { return by_id_.size(); }
  // The file names of every file texture known, in the order they were first asked for.
  std::vector<std::string> file_names() const;

  // ---- renderers -------------------------------------------------------------------------
  // What a renderer uploads for texture `id`: the pixels decoded or made ahead, or else the
  // file's decoded now (decoded_now; the texture is then decoded). No pixels for an unknown id or
  // a picture that cannot be decoded (reported once): the renderer draws the checker.
  struct Handout {
    std::shared_ptr<const Image> pixels;
    bool opaque = false;
    bool decoded_now = false;
  };
  Handout pixels_for(TextureId id);
  // A renderer has uploaded texture `id`, or given up on it: it is resident and leaves the
  // upload queue.
  void uploaded(TextureId id);
  // Reports a texture that a renderer could not upload (once per texture).
  void report_decode_failure(const Texture& t);
  // Textures whose pixels came ahead of their first draw and that no renderer has uploaded yet,
  // in the order they came.
  const std::deque<TextureId>& upload_queue() const { return upload_queue_; }
  // Grows with every keep_only that released something: renderers then drop what they hold of
  // the textures whose version changed.
  std::uint32_t releases() const { return releases_; }

  // ---- the preloader ---------------------------------------------------------------------
  // Pixels of image file `file` decoded ahead, for a picture of `size` (its 1x size, from its
  // header). Ignored for a memory texture, a placeholder, a texture decoded or resident already
  // (unless these are dense pixels for one held at 1x), and for pixels that do not fit the
  // picture. Registers the file when it is not known yet.
  void adopt_decoded(const std::string& file, Image image, bool opaque, Size size);
  // A memory texture made ahead of its first use: as add_image, and queued for upload. Ignored
  // when `key` is known already (made meanwhile where it was needed) and for pixels that do not
  // fit their size (left for whoever needs the texture to make and report).
  void add_image_ahead(const std::string& key, Image image);
  // The compressed file bytes of image file `file`, read ahead for a picture of `size` (its 1x
  // size), the dense twin's when `dense`: held until it is decoded. Ignored for a memory texture,
  // a placeholder, a texture that has pixels, bytes or a renderer already, and for a size other
  // than the known one. Registers the file when it is not known yet.
  void hold_bytes(const std::string& file, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                  bool dense, Size size);
  // The preloader was asked for the pixels of known file texture `file`.
  void mark_waiting(const std::string& file);
  // Releases every file texture whose name neither `files` nor `held` holds, and those that
  // `held` holds which have pixels or a renderer: they are wanted as file bytes only.
  void keep_only(const std::vector<std::string>& files, const std::vector<std::string>& held = {});
  // Bytes the cache holds of file textures: pixels not handed to a renderer yet, and compressed
  // file bytes (resident textures are counted by the renderer that holds them).
  struct Held {
    std::size_t pixels = 0;
    std::size_t bytes = 0;
  };
  Held held_bytes() const;

  // ---- content scale ---------------------------------------------------------------------
  // The output's device pixels per design point; pixels decoded from now on follow it.
  void set_content_scale(float device_pixels_per_point);
  bool high_density() const { return high_density_; }
  // The file a picture's pixels are decoded from at the current content scale.
  std::string pixels_file(const std::string& file) const;
  // True when `t` is a picture held at 1x at a high content scale: its twin's pixels would
  // replace them.
  bool wants_twin(const Texture& t) const;

  // Placeholder size in pixels for a missing picture.
  static constexpr int kPlaceholderSize = 64;
  static constexpr float kHighDensityAbove = 1.25f;
  static constexpr const char* kHighDensityFolder = "2x";

 private:
  Texture& make(const std::string& name);
  void leave_queue(TextureId id);

  Files& files_;
  ImageDecoder& images_;
  std::function<void(const std::string&)> report_error_;
  std::unordered_map<std::string, TextureId> by_name_;
  std::vector<std::unique_ptr<Texture>> by_id_;  // index = id - 1
  std::vector<bool> decode_reported_;
  std::deque<TextureId> upload_queue_;
  std::uint32_t releases_ = 0;
  bool high_density_ = false;
};

}  // namespace eng

// Particle systems from the common XML plist particle description: gravity or radial emitters,
// life, angle, speed, accelerations, start/finish size, spin and colour with variances, blend
// function, texture from a file or embedded (gzip + base64). A finished system stops costing
// time and frees its particle buffers. A bad file gives one error line and an empty system.
// Depends on: engine/scene/node.h, the texture cache, engine/services (image, renderer);
// particles.cpp on pugixml (the plist), zlib (gzip'd textures), engine/runtime/png.h, the draw
// list and the engine object.
//
// Behaviour:
// - Emission: max_particles / life particles a second (all at once for a life of 0) while the
//   duration lasts (for ever at -1), never more than max_particles alive.
// - Particles live in the system's own space (moving the system moves them); gravity emitters
//   integrate velocity with gravity, radial and tangential acceleration once a frame; radial
//   emitters turn about the origin while the radius goes from max_radius to min_radius.
// - Drawn as squares of the particle's size, turned by its spin, in its colour times the node's
//   opacity, with additive blending when blendFuncDestination is 1 (GL_ONE). A system, or a
//   particle, wholly off the screen adds no vertices; its particles live on all the same.
// - Variances use engine().particle_random() (the engine's fixed-seed particle stream, never the
//   game's engine().random()), uniformly in [-1, 1] times the variance.
// - Embedded texture data (base64 of a gzip'd or plain PNG) is checked with the PNG header reader
//   (engine/runtime/png.h: size cap, enough data for the size) and decoded by the image service
//   into a memory texture "particle:FILE"; data that cannot be decoded gives one error and falls
//   back to textureFileName, else untextured squares.
// - Numbers are read as floats; a count out of range (maxParticles of 1e30 or -1) is clamped to
//   0..10000 before it becomes an integer, and non-finite values count as absent.
// - A finished system no longer wants updates and has given its particle buffer back.
// - Descriptions are kept by file name for the life of the engine, as the texture cache keeps
//   pictures (engine().particle_descriptions()): each file is read, parsed and its embedded
//   texture decoded once, however many systems are made from it; a file that fails is reported
//   once and stays failed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/textures.h"
#include "engine/scene/node.h"
#include "engine/services/image.h"
#include "engine/services/renderer.h"

namespace eng {

struct Color4f {
  float r = 0, g = 0, b = 0, a = 0;
};

// The description as read from the plist (angles in degrees, times in seconds, sizes in points).
struct ParticleConfig {
  enum class Emitter { gravity, radial } emitter = Emitter::gravity;
  int max_particles = 0;
  float duration = -1;  // -1: emits forever
  float life = 0, life_var = 0;
  float angle = 0, angle_var = 0;
  float speed = 0, speed_var = 0;
  Vec2 gravity;
  Vec2 source_pos_var;
  float radial_accel = 0, radial_accel_var = 0;
  float tangential_accel = 0, tangential_accel_var = 0;
  // end_size -1: the same as the start size
  float start_size = 0, start_size_var = 0, end_size = -1, end_size_var = 0;
  float start_spin = 0, start_spin_var = 0, end_spin = 0, end_spin_var = 0;
  Color4f start_color, start_color_var, end_color, end_color_var;
  // radial emitter
  float max_radius = 0, max_radius_var = 0, min_radius = 0, rotate_per_second = 0,
        rotate_per_second_var = 0;
  Blend blend = Blend::alpha;
  std::string texture_file;
  bool has_embedded_texture = false;  // the description carries texture data (decoded or not)
};

// Parses a plist description; nothing when the data is not a valid description.
// Embedded texture data is decoded with `decoder` into `embedded` when both are given.
std::unique_ptr<ParticleConfig> parse_particle_plist(const std::vector<std::uint8_t>& data,
                                                     Image* embedded = nullptr,
                                                     ImageDecoder* decoder = nullptr);

// The picture in embedded texture data: base64 of a gzip'd or plain PNG. Nothing when the text
// does not decode to a PNG that passes the header checks and the decoder.
std::optional<Image> decode_embedded_texture(const std::string& text, ImageDecoder& decoder);

// One description file as systems use it: the parsed description (null when the file is missing
// or is not a description) and the texture its particles draw with (null: untextured squares).
struct ParticleDescription {
  std::shared_ptr<const ParticleConfig> config;
  const Texture* texture = nullptr;
};

// Particle descriptions by file name, each file read once. Errors go to `report_error` (the
// engine's subsystem "particles"); texture files come from `textures`.
class ParticleDescriptions {
 public:
  // A description is a few KiB, its embedded texture included: a larger file is refused unread,
  // so a damaged or hostile one cannot stall the scene that asks for it.
  static constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 20;

  ParticleDescriptions(Files& files, TextureCache& textures, ImageDecoder& images,
                       std::function<void(const std::string&)> report_error);
  // The description of `file`, read on the first request; the reference stays valid.
  const ParticleDescription& get(const std::string& file);
  std::size_t size() const { return by_file_.size(); }

 private:
  ParticleDescription load(const std::string& file);

  Files& files_;
  TextureCache& textures_;
  ImageDecoder& images_;
  std::function<void(const std::string&)> report_error_;
  std::unordered_map<std::string, ParticleDescription> by_file_;
};

class ParticleSystem : public Node {
 public:
  explicit ParticleSystem(const std::string& file);
  static std::unique_ptr<ParticleSystem> create(const std::string& file) {
    return std::make_unique<ParticleSystem>(file);
  }
  const char* type_name() const override { return "particles"; }
  std::string texture_name() const override { return file_; }

  bool loaded() const { return config_ != nullptr; }
  bool finished() const;  // emitted its duration and every particle has died
  int live_particles() const { return static_cast<int>(particles_.size()); }
  // Room held for particles (0 once a finished system has given its buffer back).
  std::size_t buffer_capacity() const { return particles_.capacity(); }
  const ParticleConfig* config() const { return config_.get(); }

  void update(float dt) override;
  void draw_self(DrawList& list, TextureCache& textures, const DrawState& state) override;

 private:
  struct Particle {
    Vec2 pos;  // relative to the system's origin
    Vec2 velocity;
    // gravity emitter
    float radial_accel = 0, tangential_accel = 0;
    // radial emitter
    float angle = 0, degrees_per_second = 0, radius = 0, delta_radius = 0;
    float size = 0, delta_size = 0;
    float spin = 0, delta_spin = 0;
    Color4f color, delta_color;
    float life = 0;
  };
  void emit_one();

  std::string file_;
  std::shared_ptr<const ParticleConfig> config_;  // shared with every system of the same file
  const Texture* texture_ = nullptr;
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emit_counter_ = 0;
  bool active_ = true;
};

}  // namespace eng

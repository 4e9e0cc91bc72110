// Particle systems: the plist description (with embedded gzip + base64 textures), read once per
// file, emission at max_particles / life per second, per-frame integration of gravity and radial
// emitters, quads.
#include "engine/scene/particles.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <pugixml.hpp>

#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/png.h"
#include "engine/services/files.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kMostParticles = 10000;     // a description asking for more is capped
constexpr float kHalfDiagonal = 0.7072f;  // of a unit square, rounded up
// Bounds on what is drawn, in the system's points: a particle wider than a few screens, or
// further out than any screen reaches, is a description's extreme number, not a picture; a
// renderer drawing one in software could size a buffer of its pixels from it.
constexpr float kLargestParticle = 4096;
constexpr float kFarthestParticle = 1e6f;

float radians(float degrees) { return degrees * kPi / 180.0f; }
// NaN counts as 0, so a colour that overflowed still converts to a defined byte.
float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

std::vector<std::uint8_t> base64_decode(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    int v = value(c);
    if (v < 0) continue;  // whitespace and line breaks
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// Inflates gzip or zlib data; nothing when it is neither or is damaged.
std::optional<std::vector<std::uint8_t>> inflate_any(const std::vector<std::uint8_t>& in) {
  z_stream zs{};
  if (inflateInit2(&zs, 32 + MAX_WBITS) != Z_OK) return std::nullopt;  // 32: detect the header
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[16384];
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = buffer;
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
    if (out.size() > (64u << 20)) rc = Z_MEM_ERROR;  // no picture of ours is that large
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<Image> decode_embedded_texture(const std::string& text, ImageDecoder& decoder) {
  std::vector<std::uint8_t> bytes = base64_decode(text);
  if (bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b) {
    auto png = inflate_any(bytes);
    if (!png) return std::nullopt;
    bytes = std::move(*png);
  }
  // The header decides whether the decoder may allocate for the picture at all.
  if (!read_png_size(bytes.data(), bytes.size())) return std::nullopt;
  std::optional<Image> image = decoder.decode(bytes.data(), bytes.size());
  if (!image || image->width <= 0 || image->height <= 0 || image->width > kLargestImageSide ||
      image->height > kLargestImageSide ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
    return std::nullopt;
  return image;
}

std::unique_ptr<ParticleConfig> parse_particle_plist(const std::vector<std::uint8_t>& data,
                                                     Image* embedded, ImageDecoder* decoder) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data.data(), data.size())) return nullptr;
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return nullptr;

  std::map<std::string, std::string> values;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (!value) break;
    std::string kind = value.name();
    if (kind == "true" || kind == "false") {
      values[key.text().get()] = kind == "true" ? '1' : '0';
    } else {
      values[key.text().get()] = value.text().get();
    }
  }
  if (!values.count("maxParticles")) return nullptr;

  auto num = [&](const char* name, float fallback = 0) {
    auto it = values.find(name);
    if (it == values.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    return end != it->second.c_str() && std::isfinite(v) ? v : fallback;
  };
  auto color = [&](const std::string& prefix) {
    return Color4f{num((prefix + "Red").c_str()), num((prefix + "Green").c_str()),
                   num((prefix + "Blue").c_str()), num((prefix + "Alpha").c_str())};
  };

  auto c = std::make_unique<ParticleConfig>();
  c->emitter =
      num("emitterType") == 1 ? ParticleConfig::Emitter::radial : ParticleConfig::Emitter::gravity;
  // Clamped while still a float: a cast of 1e30 or -1e38 to int is undefined.
  c->max_particles =
      static_cast<int>(std::clamp(num("maxParticles"), 0.0f, static_cast<float>(kMostParticles)));
  c->duration = num("duration", -1);
  c->life = num("particleLifespan");
  c->life_var = num("particleLifespanVariance");
  c->angle = num("angle");
  c->angle_var = num("angleVariance");
  c->speed = num("speed");
  c->speed_var = num("speedVariance");
  c->gravity = Vec2{num("gravityx"), num("gravityy")};
  c->source_pos_var = Vec2{num("sourcePositionVariancex"), num("sourcePositionVariancey")};
  c->radial_accel = num("radialAcceleration");
  c->radial_accel_var = num("radialAccelVariance", num("radialAccelerationVariance"));
  c->tangential_accel = num("tangentialAcceleration");
  c->tangential_accel_var = num("tangentialAccelVariance", num("tangentialAccelerationVariance"));
  c->start_size = num("startParticleSize");
  c->start_size_var = num("startParticleSizeVariance");
  c->end_size = num("finishParticleSize", -1);
  c->end_size_var = num("finishParticleSizeVariance");
  c->start_spin = num("rotationStart");
  c->start_spin_var = num("rotationStartVariance");
  c->end_spin = num("rotationEnd");
  c->end_spin_var = num("rotationEndVariance");
  c->start_color = color("startColor");
  c->start_color_var = color("startColorVariance");
  c->end_color = color("finishColor");
  c->end_color_var = color("finishColorVariance");
  c->max_radius = num("maxRadius");
  c->max_radius_var = num("maxRadiusVariance");
  c->min_radius = num("minRadius");
  c->rotate_per_second = num("rotatePerSecond");
  c->rotate_per_second_var = num("rotatePerSecondVariance");
  // GL_ONE (1) as the destination factor adds light; anything else blends by alpha.
  c->blend = num("blendFuncDestination", 771) == 1 ? Blend::additive : Blend::alpha;
  if (auto it = values.find("textureFileName"); it != values.end()) c->texture_file = it->second;

  if (auto it = values.find("textureImageData"); it != values.end() && !it->second.empty()) {
    c->has_embedded_texture = true;
    if (embedded && decoder) {
      if (auto img = decode_embedded_texture(it->second, *decoder)) *embedded = std::move(*img);
    }
  }
  return c;
}

// ---- ParticleDescriptions ---------------------------------------------------------------------

ParticleDescriptions::ParticleDescriptions(Files& files, TextureCache& textures,
                                           ImageDecoder& images,
                                           std::function<void(const std::string&)> report_error)
    : files_(files), textures_(textures), images_(images), report_error_(std::move(report_error)) {}

const ParticleDescription& ParticleDescriptions::get(const std::string& file) {
  if (auto it = by_file_.find(file); it != by_file_.end()) return it->second;
  return by_file_.emplace(file, load(file)).first->second;
}

ParticleDescription ParticleDescriptions::load(const std::string& file) {
  auto report = [this](const std::string& message) {
    if (report_error_) report_error_(message);
  };
  ParticleDescription d;
  // A file too large is refused unread; the bytes are checked again in case it grew meanwhile.
  const std::optional<std::uintmax_t> size = files_.size(file);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (size && *size <= kLargestFile) bytes = files_.read(file);
  if ((size && *size > kLargestFile) || (bytes && bytes->size() > kLargestFile)) {
    report(file + " is larger than 1 MiB");
    return d;
  }
  if (!bytes) {
    report("cannot read " + file);
    return d;
  }
  Image embedded;
  std::unique_ptr<ParticleConfig> config = parse_particle_plist(*bytes, &embedded, &images_);
  if (!config) {
    report(file + " is not a particle description");
    return d;
  }
  if (embedded.width > 0 && embedded.height > 0) {
    const std::string key = "particle:" + file;
    d.texture = textures_.lookup(key);
    if (!d.texture) d.texture = &textures_.add_image(key, std::move(embedded));
  } else {
    if (config->has_embedded_texture) report(file + ": the embedded texture cannot be decoded");
    if (!config->texture_file.empty()) d.texture = &textures_.get(config->texture_file);
  }
  d.config = std::move(config);
  return d;
}

// ---- ParticleSystem ---------------------------------------------------------------------------

ParticleSystem::ParticleSystem(const std::string& file) : file_(file) {
  const ParticleDescription& d = engine().particle_descriptions().get(file);
  config_ = d.config;
  texture_ = d.texture;
  active_ = config_ && config_->max_particles > 0;
  if (active_) particles_.reserve(static_cast<std::size_t>(config_->max_particles));
  set_wants_update(active_);
}

bool ParticleSystem::finished() const { return !config_ || (!active_ && particles_.empty()); }

void ParticleSystem::emit_one() {
  const ParticleConfig& c = *config_;
  // The particles' own stream: the game's draws (cheers) stay as they would be without them.
  RandomSource& rng = engine().particle_random();
  auto spread = [&rng] {  // uniform in [-1, 1]
    return static_cast<float>(rng.next_u32() / 4294967295.0 * 2.0 - 1.0);
  };
  Particle p;
  p.life = c.life + c.life_var * spread();
  if (p.life <= 0) return;
  p.pos = Vec2{c.source_pos_var.x * spread(), c.source_pos_var.y * spread()};

  auto channel = [&](float base, float var) { return clamp01(base + var * spread()); };
  Color4f start{
      channel(c.start_color.r, c.start_color_var.r), channel(c.start_color.g, c.start_color_var.g),
      channel(c.start_color.b, c.start_color_var.b), channel(c.start_color.a, c.start_color_var.a)};
  Color4f end{channel(c.end_color.r, c.end_color_var.r), channel(c.end_color.g, c.end_color_var.g),
              channel(c.end_color.b, c.end_color_var.b), channel(c.end_color.a, c.end_color_var.a)};
  p.color = start;
  p.delta_color = Color4f{(end.r - start.r) / p.life, (end.g - start.g) / p.life,
                          (end.b - start.b) / p.life, (end.a - start.a) / p.life};

  float start_size = std::max(0.0f, c.start_size + c.start_size_var * spread());
  float end_size =
      c.end_size == -1 ? start_size : std::max(0.0f, c.end_size + c.end_size_var * spread());
  p.size = start_size;
  p.delta_size = (end_size - start_size) / p.life;

  float start_spin = c.start_spin + c.start_spin_var * spread();
  float end_spin = c.end_spin + c.end_spin_var * spread();
  p.spin = start_spin;
  p.delta_spin = (end_spin - start_spin) / p.life;

  float angle = c.angle + c.angle_var * spread();
  if (c.emitter == ParticleConfig::Emitter::gravity) {
    float speed = c.speed + c.speed_var * spread();
    p.velocity = Vec2{std::cos(radians(angle)) * speed, std::sin(radians(angle)) * speed};
    p.radial_accel = c.radial_accel + c.radial_accel_var * spread();
    p.tangential_accel = c.tangential_accel + c.tangential_accel_var * spread();
  } else {
    p.radius = c.max_radius + c.max_radius_var * spread();
    p.delta_radius = (c.min_radius - p.radius) / p.life;
    p.angle = angle;
    p.degrees_per_second = c.rotate_per_second + c.rotate_per_second_var * spread();
    p.pos = Vec2{std::cos(radians(angle)) * p.radius, std::sin(radians(angle)) * p.radius};
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!config_) return;
  const ParticleConfig& c = *config_;
  if (active_) {
    elapsed_ += dt;
    const auto most = static_cast<std::size_t>(c.max_particles);
    // A life of zero would divide by zero: such a system emits its whole budget at once.
    const float rate =
        c.life > 0 ? c.max_particles / c.life : c.max_particles / std::max(dt, 1e-6f);
    emit_counter_ += dt * rate;
    while (particles_.size() < most && emit_counter_ + 1e-4f >= 1) {
      emit_one();
      emit_counter_ -= 1;
    }
    if (particles_.size() >= most) emit_counter_ = std::min(emit_counter_, 1.0f);
    if (c.duration >= 0 && elapsed_ + 1e-4f >= c.duration) active_ = false;
  }

  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (c.emitter == ParticleConfig::Emitter::gravity) {
      Vec2 radial;
      float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
      if (len > 0) radial = Vec2{p.pos.x / len, p.pos.y / len};
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radial_accel + tangential * p.tangential_accel + c.gravity;
      p.velocity = p.velocity + accel * dt;
      p.pos = p.pos + p.velocity * dt;
    } else {
      p.angle += p.degrees_per_second * dt;
      p.radius += p.delta_radius * dt;
      p.pos = Vec2{std::cos(radians(p.angle)) * p.radius, std::sin(radians(p.angle)) * p.radius};
    }
    p.size = std::max(0.0f, p.size + p.delta_size * dt);
    p.spin += p.delta_spin * dt;
    p.color.r += p.delta_color.r * dt;
    p.color.g += p.delta_color.g * dt;
    p.color.b += p.delta_color.b * dt;
    p.color.a += p.delta_color.a * dt;
    ++i;
  }

  if (!active_ && particles_.empty()) {
    // Done: no more updates, and the buffer goes back to the system.
    set_wants_update(false);
    std::vector<Particle>().swap(particles_);
  }
}

void ParticleSystem::draw_self(DrawList& list, TextureCache& /*textures*/, const DrawState& state) {
  if (!config_ || particles_.empty()) return;
  // One test for the whole system first, so a parked emitter skips the work per particle: every
  // square, turned any way, lies within half its diagonal of the particle's position.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  float min_x = kFar, min_y = kFar, max_x = -kFar, max_y = -kFar;
  // A description's extreme numbers can overflow a particle's motion to infinity, or make it
  // larger or further than any screen: such a particle is not drawn, so every vertex the
  // renderers get is finite and near the screen.
  auto drawable = [](const Particle& p) {
    return p.size > 0 && p.size <= kLargestParticle && std::abs(p.pos.x) <= kFarthestParticle &&
           std::abs(p.pos.y) <= kFarthestParticle && std::isfinite(p.spin);
  };
  for (const Particle& p : particles_) {
    if (!drawable(p)) continue;
    const float r = p.size * kHalfDiagonal;
    min_x = std::min(min_x, p.pos.x - r);
    min_y = std::min(min_y, p.pos.y - r);
    max_x = std::max(max_x, p.pos.x + r);
    max_y = std::max(max_y, p.pos.y + r);
  }
  if (min_x > max_x) return;  // nothing of any size
  if (off_target(list, state.to_window, Rect{min_x, min_y, max_x - min_x, max_y - min_y})) return;

  const TextureId tex = texture_ ? texture_->id : kNoTexture;
  const float opacity = std::clamp(state.opacity, 0.0f, 1.0f);
  auto byte = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
  for (const Particle& p : particles_) {
    if (!drawable(p)) continue;
    Affine m = state.to_window * Affine::translation(p.pos.x, p.pos.y);
    if (p.spin != 0) m = m * Affine::rotation(p.spin);
    const float h = p.size / 2;
    append_quad(
        list, tex, config_->blend, m, Rect{-h, -h, p.size, p.size},
        QuadColor{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity)});
  }
}

}  // namespace eng

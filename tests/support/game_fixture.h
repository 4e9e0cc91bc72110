// Test fixture over the replay driver: a fresh headless engine with the game launched, the
// game's process-wide values reset, and helpers to touch named nodes and read the trace.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "platform/replay/driver.h"

namespace play {

using replay::TraceEvent;

// Puts the launch flags and the ad counter back to their values at process start.
void reset_game_globals();

// A random source that returns the given values in turn, then repeats the last.
std::unique_ptr<eng::RandomSource> scripted_random(std::vector<std::uint32_t> values);

// A copy of the asset folder in the temporary folder, with `remove` deleted and each
// (file, bytes) of `replace` overwritten; removed again when the object dies.
class AssetCopy {
 public:
  explicit AssetCopy(const std::vector<std::string>& remove,
                     const std::vector<std::pair<std::string, std::string>>& replace = {});
  ~AssetCopy();
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct GameOptions {
  std::uint32_t seed = 1;
  bool launch = true;
  std::string assets = replay::default_asset_dir();
  std::set<std::string> missing_host_methods;  // host methods the host lacks
  std::set<std::string> pending_files;         // files not arrived yet (Driver::arrive)
};

class Game {
 public:
  explicit Game(GameOptions options = {});

  replay::Driver& driver() { return *driver_; }
  eng::Engine& engine() { return driver_->engine(); }

  // ---- playing ------------------------------------------------------------------------------
  void frames(long n) { driver_->frames(n); }
  void wait(double seconds) { driver_->wait(seconds); }
  // Taps the centre of the named node as drawn (its world box); fails the test without it.
  void tap(const std::string& name);
  void tap(eng::Vec2 world) { driver_->tap(world); }
  void down(const std::string& name);
  void back() { driver_->key(eng::keys::back); }
  long frame() const { return driver_->frame(); }

  // ---- looking ------------------------------------------------------------------------------
  eng::Node* node(const std::string& name) const { return driver_->find(name); }
  eng::Vec2 centre(const std::string& name) const;  // world centre; fails the test without it
  // A point inside `name`'s world box and inside none of `others`' (whatever the pictures'
  // sizes, a tap there reaches that button alone); fails the test when there is none.
  eng::Vec2 only_in(const std::string& name, const std::vector<std::string>& others) const;
  // A point of the design area inside none of the named nodes' world boxes.
  eng::Vec2 outside(const std::vector<std::string>& names) const;
  std::string screen() const { return driver_->screen_name(); }
  // The running screen as its class, or null.
  template <class T>
  T* screen_as() const {
    eng::Scene* scene = driver_->engine().loop().running_scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front().get());
  }

  // ---- the trace ----------------------------------------------------------------------------
  // A position in the trace; events after it are "since" it.
  std::size_t mark() const { return driver_->trace().size(); }
  std::vector<TraceEvent> since(std::size_t mark, const std::string& kind = "") const;
  // "KIND TEXT" lines after `mark`, optionally only of the given kinds (space separated).
  std::vector<std::string> lines(std::size_t mark, const std::string& kinds = "") const;
  // How often (kind, text) occurs after `mark`.
  int count(std::size_t mark, const std::string& kind, const std::string& text) const;
  // The frame of the first (kind, text) after `mark`, or nothing.
  std::optional<long> first_frame(std::size_t mark, const std::string& kind,
                                  const std::string& text) const;
  const std::vector<TraceEvent>& trace() const { return driver_->trace(); }

 private:
  std::unique_ptr<replay::Driver> driver_;
};

}  // namespace play

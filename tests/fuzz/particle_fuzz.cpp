// Fuzzes particle descriptions as the game meets them: the input is a plist file that a system is
// made from; it is parsed and loaded (its texture from the game's asset folder, or embedded and
// decoded by SDL_image), then updated for a second and drawn, into a draw list and through SDL's
// software renderer on a small window. Every vertex must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_renderer.h"
#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"

namespace {

// The fuzzed description under one name; every other name from the game's asset folder.
class FuzzFiles : public eng::Files {
 public:
  FuzzFiles(const std::uint8_t* data, std::size_t size)
      : description_(data, data + size), assets_(GLAMBERLY_ASSET_DIR) {}
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) override {
    if (name == kName) return description_;
    return assets_.read(name);
  }
  std::string native_path(const std::string& name) override { return assets_.native_path(name); }
  static constexpr const char* kName = "fuzz.plist";

 private:
  std::vector<std::uint8_t> description_;
  eng::DirectoryFiles assets_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr eng::Size kWindow{48, 64};
  eng::Services services;
  services.files = std::make_unique<FuzzFiles>(data, size);
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_seeded_random(1);
  services.window_pixels = kWindow;
  eng::Engine engine(std::move(services));
  engine.loop().set_view(std::make_unique<eng::View>("fuzz", kWindow));

  auto scene = eng::Scene::create();
  eng::Layer* layer = scene->add_child(std::make_unique<eng::Layer>());
  engine.loop().run_first(std::move(scene));
  eng::ParticleSystem* system = layer->add_child(eng::ParticleSystem::create(FuzzFiles::kName));
  system->set_position({384, 512});
  sdl::SoftwareRenderer renderer;
  for (int frame = 0; frame < 60; ++frame) {
    engine.loop().step();
    if (frame % 20 != 19) continue;
    eng::DrawList list;
    engine.loop().build_draw_list(list);
    for (const eng::Vertex& v : list.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) std::abort();
    renderer.draw(list, engine.textures());
  }
  return 0;
}

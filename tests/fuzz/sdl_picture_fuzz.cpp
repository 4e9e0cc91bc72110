// Fuzzes the desktop's picture path: the input is a picture file under the name of one the game
// loads, decoded ahead by the preloader through the SDL backend's decoder, handed to the
// engine's texture cache and drawn by a sprite through the window's renderer (here SDL's
// software renderer on a small surface). A damaged picture may become the placeholder, never
// crash the decode or the draw.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/files/directory_files.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_preload.h"
#include "backends/sdl/sdl_renderer.h"
#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/preload.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* kPicture = "Character.png";
constexpr eng::Size kWindow{48, 64};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("glamberly-picture-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kPicture, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  eng::Services services;
  services.files = std::make_unique<eng::DirectoryFiles>(folder.string());
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_seeded_random(1);
  services.window_pixels = kWindow;
  eng::Engine engine(std::move(services));
  engine.loop().set_view(std::make_unique<eng::View>("fuzz", kWindow));

  // Decoded ahead, as the desktop game decodes a screen's pictures, then collected.
  eng::Preloader preloader(std::make_unique<sdl::SdlPreloadDecoder>(nullptr, nullptr),
                           engine.files(), eng::Preloader::Mode::idle);
  eng::PreloadWish wish;
  wish.pictures = {kPicture};
  preloader.ask(wish, &engine.textures());
  preloader.finish();
  preloader.collect(engine.textures());

  auto scene = eng::Scene::create();
  eng::Layer* layer = scene->add_child(std::make_unique<eng::Layer>());
  engine.loop().run_first(std::move(scene));
  eng::Sprite* sprite = layer->add_child(eng::Sprite::create(kPicture));
  sprite->set_position({24, 32});
  engine.loop().step();

  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kWindow.width),
                                                         static_cast<int>(kWindow.height), 32,
                                                         SDL_PIXELFORMAT_RGBA32));
  if (!surface) return 0;
  sdl::RendererPtr target(SDL_CreateSoftwareRenderer(surface.get()));
  if (!target) return 0;
  sdl::SdlRenderer renderer(target.get());
  eng::DrawList list;
  engine.loop().build_draw_list(list);
  renderer.draw(list, engine.textures());
  return 0;
}

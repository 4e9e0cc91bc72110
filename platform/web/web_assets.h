// The page's asset files. The page's package loader (packages.js) writes each package's files
// into the folder /assets as it arrives: the main menu's before the game starts, the others in
// the background. Until then a file is pending, and the Files service here says so (the engine
// then leaves it out of what it decodes ahead, and holds a music start until it is there).
// The loader also has the browser decode the main menu's pictures while the game's code is
// still on its way; the preloader's decoder takes them from it. The pictures' dense twins are
// fetched only once the game says that the screen shows them (follow_density).
// Depends on: Emscripten (the loader's lists of pending files and decoded pictures),
// engine/services, backends/files/directory_files.h, backends/sdl/sdl_preload.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/files/directory_files.h"
#include "backends/sdl/sdl_preload.h"

namespace web {

// True while the package that brings `name` has not arrived; false once it has, and for a name
// no package brings.
bool pending(const std::string& name);

// Called every frame with the texture cache's word on the screen's density: once it is high, the
// loader fetches the dense pictures too (the cache draws them as they arrive).
void follow_density(bool high_density);

// The folder of the packaged assets, with the loader's word on what has arrived.
class PackagedFiles : public eng::DirectoryFiles {
 public:
  using eng::DirectoryFiles::DirectoryFiles;
  bool arrived(const std::string& name) override { return !pending(name); }
};

// The preloader's decoders, with the pictures the page has decoded taken from it (each once);
// the others are decoded as the SDL backend decodes them.
class PageDecoder : public sdl::SdlPreloadDecoder {
 public:
  using sdl::SdlPreloadDecoder::SdlPreloadDecoder;
  std::optional<eng::Image> decode_picture(const std::string& file,
                                           const std::vector<std::uint8_t>& bytes) override;
};

}  // namespace web

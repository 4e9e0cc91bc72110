// The floor under the software renderer: the same triangles handed straight to
// SDL_RenderGeometry on an SDL software renderer over an RGBA surface, with every texture made
// beforehand and one call per batch of the list. What the software renderer costs above this is
// the renderer's own overhead.
// The only benchmark file that includes SDL.
#pragma once

#include <memory>

#include "engine/runtime/textures.h"
#include "engine/services/renderer.h"

namespace bench {

class RawGeometry {
 public:
  RawGeometry();
  ~RawGeometry();
  RawGeometry(const RawGeometry&) = delete;
  RawGeometry& operator=(const RawGeometry&) = delete;

  // Sizes the surface to the list and makes an SDL texture for each texture it uses (decoded
  // from the cache's file bytes or memory pixels), outside any timed part.
  void prepare(const eng::DrawList& list, eng::TextureCache& textures);
  // Clears, draws the list and flushes; returns the calls issued.
  int draw(const eng::DrawList& list);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench

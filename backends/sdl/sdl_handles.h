// Owning handles for SDL objects: one deleter template, named by the function that frees the
// object, so every SDL type the backend holds is released the same way. Internal to the SDL
// backend.
// Depends on: SDL2.
#pragma once

#include <SDL.h>

#include <memory>

namespace sdl {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, Deleter<Free>>;

using WindowPtr = Handle<SDL_Window, &SDL_DestroyWindow>;
using RendererPtr = Handle<SDL_Renderer, &SDL_DestroyRenderer>;
using TexturePtr = Handle<SDL_Texture, &SDL_DestroyTexture>;
using SurfacePtr = Handle<SDL_Surface, &SDL_FreeSurface>;

}  // namespace sdl

// The floor of the desktop game's cold start on this machine: opens the window the game opens
// (576 x 768, resizable, high-density aware, accelerated renderer, software when there is none),
// clears it and presents one frame, then prints, in the frame log's form, the time from the
// start of main to the renderer being ready and from there to the frame presented.
// `glamberly_window_floor [--picture]`: with --picture the frame also uploads and draws one
// backdrop-sized picture (768 x 1024 RGBA), the floor of a first frame that shows anything: a
// GL driver does much of its set-up at the first textured draw.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  using Ms = std::chrono::duration<double, std::milli>;
  const Clock::time_point started = Clock::now();
  const bool picture = argc == 2 && std::strcmp(argv[1], "--picture") == 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "glamberly_window_floor: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Glamberly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        576, 768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "glamberly_window_floor: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  const Clock::time_point ready = Clock::now();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Texture* texture = nullptr;
  if (picture) {
    constexpr int kWidth = 768, kHeight = 1024;
    std::vector<Uint8> pixels(std::size_t{kWidth} * kHeight * 4, 200);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth,
                                kHeight);
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(renderer);
  std::printf("launch renderer_ms=%.3f first_frame_ms=%.3f\n", Ms(ready - started).count(),
              Ms(Clock::now() - ready).count());
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The floor of the desktop game's cold start on this machine: opens the window the game opens
// (576 x 768, resizable, high-density aware, accelerated renderer, software when there is none),
// clears it and presents one frame, then prints, in the frame log's form, the time from the
// start of main to the renderer being ready and from there to the frame presented.
// `glamberly_window_floor [--frames N]` presents N frames (default 1) before it quits.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  using Ms = std::chrono::duration<double, std::milli>;
  const Clock::time_point started = Clock::now();
  int frames = 1;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(1, std::atoi(argv[2]));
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
  for (int i = 0; i < frames; ++i) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (i == 0) {
      std::printf("launch renderer_ms=%.3f first_frame_ms=%.3f\n", Ms(ready - started).count(),
                  Ms(Clock::now() - ready).count());
      std::fflush(stdout);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

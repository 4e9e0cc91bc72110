// Fuzzes the desktop's audio path: the input is a sound file, played through the SDL audio
// backend on SDL's dummy driver as the game plays its effects (at pitches 1, 1.5 and 0.7, the
// pitched ones resampled) and its music. A file may be refused, never crash or claim memory its
// header asks for; one refused at its own pitch is refused at every pitch.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/sdl/sdl_audio.h"

// The mixer counts its openings: one held here for the whole run keeps the dummy device open
// when each input's backend closes its own, which would otherwise cost a device thread's stop
// and start (tens of milliseconds) an input. Same format as the backend's, so it reuses this one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The backend reads sounds by path, as the engine hands them over: the input goes to a file.
  static const std::string path = "/tmp/glamberly-sound-fuzz-" + std::to_string(getpid()) + ".mp3";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // A fresh backend each time: its decoded sounds are kept by path.
  sdl::SdlAudio audio;
  const bool plays = audio.play_effect(path, false, 1.0f, 0.0f, 1.0f) > 0;
  for (float pitch : {1.5f, 0.7f}) {
    if ((audio.play_effect(path, false, pitch, -0.5f, 0.8f) > 0) != plays) std::abort();
  }
  if (audio.preload_music(path)) audio.play_music(path, true);
  audio.stop_all_effects();
  return 0;
}

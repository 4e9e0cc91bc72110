// Audio over SDL_mixer: one looping music track and effects on mixer channels, with pitch
// (a resampled copy of the sound), pan and gain. Without an audio device it opens SDL's dummy
// driver and plays silently, so the game behaves the same on a machine with no sound card.
// One SdlAudio exists at a time (the mixer is process-wide). Effects can be decoded ahead from
// another thread (decode_effect); an effect played before that decodes where it is played, and
// that work is counted (take_decode_work) for the frame log. Sound files are read whole through
// the asset reader, with its size bound, and handed to SDL_mixer from memory; a WAV or AIFF
// whose header claims more bytes than the file holds is refused (the engine reports it once and
// stays silent), since SDL_mixer would allocate whatever the header claims.
// Depends on: SDL2 and SDL2_mixer, the SDL handles, the asset reader (backends/files),
// engine/services/audio.h.
#pragma once

#include <memory>
#include <string>

#include "engine/services/audio.h"

namespace sdl {

class SdlAudio : public eng::Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool preload_music(const std::string& path) override;
  bool play_music(const std::string& path, bool loop) override;
  void set_music_volume(float volume) override;
  void set_effects_volume(float volume) override;
  int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stop_effect(int id) override;
  void stop_all_effects() override;

  // The driver that was opened ("pulseaudio", "alsa", "dummy"...), or empty when none could be.
  const std::string& driver() const;
  // True while the effect started with `id` is still playing.
  bool effect_playing(int id) const;
  // Effects currently playing, for tests.
  int playing_effects() const;

  // Decodes the effect at `path` into the cache that play_effect draws from, unless it is there
  // already. Safe to call from any one thread beside the frame thread.
  void decode_effect(const std::string& path);
  // Effects decoded by play_effect itself (not ahead) since the last call, and their seconds.
  struct DecodeWork {
    int decodes = 0;
    double seconds = 0;
  };
  DecodeWork take_decode_work();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sdl

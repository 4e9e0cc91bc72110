// Audio over SDL_mixer: one looping music track and effects on mixer channels, with pitch
// (a resampled copy of the sound), pan and gain. Without an audio device it opens SDL's dummy
// driver and plays silently, so the game behaves the same on a machine with no sound card.
// One SdlAudio exists at a time (the mixer is process-wide).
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

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sdl

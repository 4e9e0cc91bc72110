// Audio service: one looping background track and any number of sound effects.
// Paths are native paths from the Files service. A file that cannot be played is reported
// by returning false; the engine turns that into one error line and silence.
// Depends on: the standard library only; implemented in backends/.
#pragma once

#include <string>

namespace eng {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual bool preload_music(const std::string& path) = 0;
  virtual bool play_music(const std::string& path, bool loop) = 0;
  virtual void set_music_volume(float volume) = 0;    // 0..1
  virtual void set_effects_volume(float volume) = 0;  // 0..1
  // Starts an effect; returns an id > 0, or 0 when the file cannot be played.
  virtual int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stop_effect(int id) = 0;
  virtual void stop_all_effects() = 0;
};

}  // namespace eng

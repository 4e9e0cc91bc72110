// File access service: reads asset files by name from wherever the platform keeps them
// (a folder on the desktop, the app's assets on Android).
// Names are plain file names as the game writes them ("snow.plist"); no path is built from input.
// Depends on: the standard library only; implemented in backends/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file, or nothing when it does not exist or cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> read(const std::string& name) = 0;
  // A path that platform libraries (the audio and font libraries) can open, or empty.
  virtual std::string native_path(const std::string& name) = 0;
};

}  // namespace eng

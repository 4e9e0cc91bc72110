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
  // The file's size in bytes, or nothing when it cannot be read: lets a reader refuse a file too
  // large for its kind before reading any of it. Stores that keep files in memory can rely on
  // this default, which reads the file.
  virtual std::optional<std::uintmax_t> size(const std::string& name) {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return bytes->size();
  }
  // A path that platform libraries (the audio and font libraries) can open, or empty.
  virtual std::string native_path(const std::string& name) = 0;
  // False while the platform is still fetching the file (a web page downloads assets in the
  // background); true once it is there, and for a name that will never come, which then reads
  // as missing. Where every file is at hand from the start, always true.
  virtual bool arrived(const std::string& /*name*/) { return true; }
};

}  // namespace eng

// Asset files from a folder on disk: the file service of the desktop game, the replay tool and
// the tests. Safe to call from the preloader's worker and the frame thread at once. Names are
// plain file names; only regular files are read, so a folder, a FIFO or a device that happens to
// carry an asset's name reads as missing instead of throwing or blocking.
// Depends on: engine/services/files.h and POSIX file calls (open, stat, fstat, read).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/files.h"

namespace eng {

// True when `name` is relative and has no ".." part, so joined to a folder it stays inside it.
bool stays_inside(const std::string& name);

// The whole regular file at `path`, or nothing when it is missing, of another kind (a FIFO is
// opened without blocking and refused) or larger than `largest` bytes. The reader behind
// DirectoryFiles::read, for the libraries that are handed native paths (the audio backend).
std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path,
                                                           std::size_t largest);

// Asset files in one folder. A name that is absolute or has a ".." part could reach outside the
// folder, so it is treated as missing (read gives nothing, native_path gives ""), as is an entry
// that is not a regular file or is larger than kLargestFile.
class DirectoryFiles : public Files {
 public:
  // No asset of ours comes near this; a larger file is refused rather than read into memory.
  static constexpr std::size_t kLargestFile = std::size_t{64} << 20;

  explicit DirectoryFiles(std::string folder);
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) override;
  // From the folder's entry, without reading: nothing for a name outside the folder or an entry
  // that is not a regular file.
  std::optional<std::uintmax_t> size(const std::string& name) override;
  // folder/name when nothing or a regular file is there, "" for a name outside the folder or an
  // entry of another kind (so libraries that open the path never block on a FIFO).
  std::string native_path(const std::string& name) override;
  const std::string& folder() const { return folder_; }
  int reads() const { return reads_.load(); }  // successful reads so far, for tests

 private:
  std::string folder_;
  std::atomic<int> reads_ = 0;  // the preloader's worker reads beside the frame thread
};

}  // namespace eng

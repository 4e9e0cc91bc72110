// Asset files from a folder; see directory_files.h.
#include "backends/files/directory_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {
namespace {

// Closes the descriptor when the read is over, however it ends.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool stays_inside(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

DirectoryFiles::DirectoryFiles(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string DirectoryFiles::native_path(const std::string& name) {
  if (!stays_inside(name)) return {};
  std::string path = folder_.empty() ? name : folder_ + "/" + name;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
  return path;
}

std::optional<std::uintmax_t> DirectoryFiles::size(const std::string& name) {
  if (!stays_inside(name)) return std::nullopt;
  const std::string path = folder_.empty() ? name : folder_ + "/" + name;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(info.st_size);
}

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path,
                                                           std::size_t largest) {
  // Non-blocking, so opening a FIFO returns at once; the kind is checked on what was opened.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(info.st_size) > largest) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the file shrank while it was read
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> DirectoryFiles::read(const std::string& name) {
  if (!stays_inside(name)) return std::nullopt;
  auto bytes = read_regular_file(folder_.empty() ? name : folder_ + "/" + name, kLargestFile);
  if (bytes) ++reads_;
  return bytes;
}

}  // namespace eng

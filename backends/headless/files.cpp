// Asset files from a folder, refusing names that would leave it.
#include <fstream>
#include <iterator>

#include "backends/headless/headless.h"

namespace eng {
namespace {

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

}  // namespace

DirectoryFiles::DirectoryFiles(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string DirectoryFiles::native_path(const std::string& name) {
  if (!stays_inside(name)) return {};
  return folder_.empty() ? name : folder_ + "/" + name;
}

std::optional<std::vector<std::uint8_t>> DirectoryFiles::read(const std::string& name) {
  std::string path = native_path(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  ++reads_;
  return bytes;
}

}  // namespace eng

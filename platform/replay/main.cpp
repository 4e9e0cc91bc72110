// glamberly-replay: plays the game without a window, audio device or host, from launch, on a
// simulated clock, driven by a script, and prints the trace of everything the game did.
//   glamberly-replay [--script FILE|-] [--assets DIR] [--seed N] [--window WxH] [--shots DIR]
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/replay/driver.h"

namespace {

constexpr const char* kUsage =
    "usage: glamberly-replay [--script FILE|-] [--assets DIR] [--seed N] [--window WxH] "
    "[--shots DIR]\n";

bool parse_u32(const std::string& s, std::uint32_t& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
  if (errno != 0 || v > 0xffffffffULL) return false;
  out = static_cast<std::uint32_t>(v);
  return true;
}

int fail(const std::string& message) {
  std::cerr << "glamberly-replay: " << message << '\n' << kUsage;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The streams' own buffers: a script on standard input is read in blocks, not a byte a call.
  std::ios::sync_with_stdio(false);
  replay::Options options;
  options.keep_trace = false;  // printed as it happens; a session of any length runs in flat memory
  std::string script = "-";
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= argc) return fail("missing value for " + flag);
    const std::string value = argv[++i];
    if (flag == "--script") {
      script = value;
    } else if (flag == "--assets") {
      options.assets = value;
    } else if (flag == "--seed") {
      std::uint32_t seed = 0;
      if (!parse_u32(value, seed)) return fail("malformed seed '" + value + "'");
      options.seed = seed;
    } else if (flag == "--window") {
      const std::optional<eng::Size> window = eng::parse_window_size(value);
      if (!window) return fail("malformed window size '" + value + "'");
      options.window = *window;
    } else if (flag == "--shots") {
      options.shots = value;
    } else {
      return fail("unknown option " + flag);
    }
  }

  std::error_code ec;
  if (!std::filesystem::is_directory(options.assets, ec))
    return fail("no asset folder at " + options.assets);
  std::ifstream file;
  if (script != "-") {
    // A folder opens as a stream on some systems and then reads as empty: refuse it here.
    if (std::filesystem::is_directory(script, ec))
      return fail("the script " + script + " is a folder");
    file.open(script);
    if (!file) return fail("cannot read script " + script);
  }
  std::istream& in = script == "-" ? std::cin : file;

  try {
    replay::Driver driver(options, &std::cout);
    return driver.run_script(in, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "glamberly-replay: " << e.what() << '\n';
    return 1;
  }
}

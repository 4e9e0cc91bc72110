// Fuzzes the replay tool's script reading: the input is a script, run line by line on a fresh
// game (launch included) as the tool runs it. No line may crash or hang the tool; `shot` lines are
// left out (they would write files), and a command may run at most ten seconds of frames here,
// so that each input stays quick: the day-long bound itself is a unit test's.
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ad_pacing.h"
#include "app/launch_flags.h"
#include "platform/replay/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Values of the game that outlive a screen start afresh, so every input runs alike.
  isiphone5 = false;
  i5_height = 0;
  FullScreen_ad = 0;
  replay::Options options;
  options.seed = 1;
  options.keep_trace = false;
  options.most_frames = 600;
  replay::Driver driver(options);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; std::getline(script, line) && lines < 64; ++lines) {
    if (line.find("shot") != std::string::npos) continue;
    if (!driver.run_line(line).ok()) break;  // the tool stops at the first error
  }
  return 0;
}

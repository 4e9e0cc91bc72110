// The headless engine's services in one call.
#include "backends/headless/headless.h"

namespace eng {

Services make_headless_services(const std::string& asset_dir, std::unique_ptr<TraceSink> trace,
                                std::unique_ptr<Fonts> fonts) {
  Services s;
  s.files = std::make_unique<DirectoryFiles>(asset_dir);
  s.images = std::make_unique<PngImages>();
  s.audio = std::make_unique<HeadlessAudio>();
  s.host = std::make_unique<HeadlessHost>();
  s.fonts = std::move(fonts);
  s.random = make_system_random();
  s.trace = std::move(trace);
  return s;
}

}  // namespace eng

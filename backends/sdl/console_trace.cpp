// Console trace sink; see console_trace.h.
#include "backends/sdl/console_trace.h"

namespace sdl {

void ConsoleTrace::event(long /*frame*/, std::string_view kind, std::string_view text) {
  const int n = static_cast<int>(text.size());
  if (kind == "log") {
    std::fprintf(out_, "%.*s\n", n, text.data());
    std::fflush(out_);
  } else if (kind == "error") {
    std::fprintf(err_, "error: %.*s\n", n, text.data());
    std::fflush(err_);
  }
}

}  // namespace sdl

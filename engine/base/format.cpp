// printf-style formatting into std::string and the trace's number format.
#include "engine/base/format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace eng {

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // Measuring uses up the argument list it is given, so it gets a copy and `args` is still unread
  // for the writing pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // The count leaves out the terminating zero that vsnprintf also writes; the second resize
    // drops that extra character again.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(args);
  return out;
}

std::string trace_number(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  std::string s = format("%.6f", value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // -0.0000001 prints as "-0.000000" and is trimmed to "-0" before this.
  if (s == "-0") s.erase(0, 1);  // negative zero is traced as 0
  return s;
}

}  // namespace eng

// printf-style formatting into std::string, and the trace's number format.
// Used by the debug log and by asset-name patterns such as "Hair_Use_(0%d).png".
// Depends on: the standard library only.
#pragma once

#include <string>

namespace eng {

// Formats like printf; the result is never truncated.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A number with up to 6 decimals and trailing zeros trimmed ("1.5", "384", "-0.25").
std::string trace_number(double value);

}  // namespace eng

// Trace sinks: lines in memory for tests, lines on a stream for the replay tool.
#include "backends/headless/headless.h"

namespace eng {

std::string trace_line(long frame, std::string_view kind, std::string_view text) {
  std::string line = std::to_string(frame);
  line.append(" ").append(kind);
  if (!text.empty()) line.append(" ").append(text);
  return line;
}

void MemoryTrace::event(long frame, std::string_view kind, std::string_view text) {
  lines_.push_back(trace_line(frame, kind, text));
}

int MemoryTrace::count(std::string_view kind_and_text) const {
  int n = 0;
  for (const std::string& line : lines_) {
    std::size_t space = line.find(' ');
    if (space != std::string::npos && std::string_view(line).substr(space + 1) == kind_and_text) {
      ++n;
    }
  }
  return n;
}

void StreamTrace::event(long frame, std::string_view kind, std::string_view text) {
  std::string line = trace_line(frame, kind, text);
  line.push_back('\n');
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  } else if (stream_) {
    stream_->write(line.data(), static_cast<std::streamsize>(line.size()));
    stream_->flush();
  }
}

}  // namespace eng

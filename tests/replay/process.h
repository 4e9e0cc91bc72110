// Runs the replay tool as a child process, either on a whole script or interactively.
#pragma once

#include <string>
#include <vector>

namespace replay_test {

struct ToolRun {
  int status = -1;  // exit status, or -1 when the tool did not exit normally
  std::string out;
  std::string err;
  std::vector<std::string> lines() const;  // stdout, line by line
};

// Runs the tool with `args`, feeding `script` on standard input.
ToolRun run_tool(const std::vector<std::string>& args, const std::string& script);

// The tool with its standard input and output on pipes, for a conversation line by line.
class Session {
 public:
  explicit Session(const std::vector<std::string>& args);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  void send(const std::string& line);
  // Reads output lines until one contains `needle` (returns it) or the tool stops ("" then).
  std::string read_until(const std::string& needle);
  // Closes the tool's input and returns its exit status.
  int finish();

 private:
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string buffered_;
};

}  // namespace replay_test

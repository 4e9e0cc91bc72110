// Child processes for the replay tool tests (POSIX).
#include "tests/replay/process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace replay_test {
namespace {

std::vector<char*> argv_of(const std::vector<std::string>& args, std::vector<std::string>& keep) {
  keep.clear();
  keep.push_back(GLAMBERLY_REPLAY_TOOL);
  keep.insert(keep.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : keep) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

int exit_status(int pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<std::string> ToolRun::lines() const {
  std::vector<std::string> out_lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) out_lines.push_back(line);
  return out_lines;
}

ToolRun run_tool(const std::vector<std::string>& args, const std::string& script) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) return {};
  std::vector<std::string> keep;
  std::vector<char*> argv = argv_of(args, keep);
  const int pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      close(fd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  signal(SIGPIPE, SIG_IGN);  // the tool may stop reading early on a script error

  ToolRun run;
  std::size_t written = 0;
  int to_child = in_pipe[1];
  if (script.empty()) {
    close(to_child);
    to_child = -1;
  }
  pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
  int open_outputs = 2;
  while (open_outputs > 0) {
    fds[2].fd = to_child;
    if (poll(fds, 3, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_outputs;
      } else {
        (i == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
      }
    }
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(to_child, script.data() + written, script.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n <= 0 || written == script.size()) {
        close(to_child);
        to_child = -1;
      }
    }
  }
  if (to_child >= 0) close(to_child);
  run.status = exit_status(pid);
  return run;
}

Session::Session(const std::vector<std::string>& args) {
  int in_pipe[2], out_pipe[2];
  if (pipe(in_pipe) || pipe(out_pipe)) return;
  std::vector<std::string> keep;
  std::vector<char*> argv = argv_of(args, keep);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) close(fd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  to_child_ = in_pipe[1];
  from_child_ = out_pipe[0];
  signal(SIGPIPE, SIG_IGN);
}

Session::~Session() {
  if (to_child_ >= 0 || from_child_ >= 0) finish();
}

void Session::send(const std::string& line) {
  const std::string data = line + "\n";
  if (to_child_ >= 0) (void)!write(to_child_, data.data(), data.size());
}

std::string Session::read_until(const std::string& needle) {
  for (;;) {
    for (std::size_t nl; (nl = buffered_.find('\n')) != std::string::npos;) {
      std::string line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      if (line.find(needle) != std::string::npos) return line;
    }
    // A tool that forgot to flush would leave us waiting: give up after ten seconds.
    pollfd fd{from_child_, POLLIN, 0};
    if (poll(&fd, 1, 10000) <= 0) return "";
    char buf[4096];
    const ssize_t n = read(from_child_, buf, sizeof buf);
    if (n <= 0) return "";
    buffered_.append(buf, static_cast<std::size_t>(n));
  }
}

int Session::finish() {
  if (to_child_ >= 0) close(to_child_);
  to_child_ = -1;
  // Drain the rest so the tool never blocks on a full pipe.
  char buf[4096];
  while (from_child_ >= 0 && read(from_child_, buf, sizeof buf) > 0) {
  }
  if (from_child_ >= 0) close(from_child_);
  from_child_ = -1;
  const int status = pid_ > 0 ? exit_status(pid_) : -1;
  pid_ = -1;
  return status;
}

}  // namespace replay_test

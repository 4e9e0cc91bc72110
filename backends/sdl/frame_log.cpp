// The desktop frame log; see frame_log.h.
#include "backends/sdl/frame_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdl {

bool FrameLog::open(const std::string& path) {
  file_.reset();
  // Opened without blocking (a FIFO with no reader would hold the game before its window) and
  // without truncating, so that nothing is done to an entry that turns out not to be a file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0 ||
      ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return false;
  }
  file_.reset(::fdopen(fd, "w"));
  if (!file_) ::close(fd);
  return file_ != nullptr;
}

void FrameLog::launch(double renderer_ms, double first_frame_ms, const char* renderer) {
  if (!file_) return;
  std::fprintf(file_.get(), "launch renderer_ms=%.3f first_frame_ms=%.3f renderer=%s\n",
               renderer_ms, first_frame_ms, renderer);
  std::fflush(file_.get());
}

void FrameLog::frame(const FrameRecord& r) {
  if (!file_) return;
  std::fprintf(file_.get(),
               "frame n=%ld interval_ms=%.3f update_ms=%.3f steps=%d draw_list_ms=%.3f "
               "paint_ms=%.3f present_ms=%.3f draw_calls=%d uploads=%d upload_ms=%.3f "
               "decodes=%d decode_ms=%.3f sound_decodes=%d sound_decode_ms=%.3f "
               "textures_mib=%.2f work_ms=%.3f idle_decodes=%d idle_decode_ms=%.3f "
               "held_pixels_mib=%.2f held_bytes_mib=%.2f\n",
               r.frame, r.interval_ms, r.update_ms, r.steps, r.draw_list_ms, r.paint_ms,
               r.present_ms, r.draw_calls, r.uploads, r.upload_ms, r.decodes, r.decode_ms,
               r.sound_decodes, r.sound_decode_ms, r.textures_mib, r.work_ms, r.idle_decodes,
               r.idle_decode_ms, r.held_pixels_mib, r.held_bytes_mib);
  std::fflush(file_.get());  // whole lines, even from a game that is killed
}

void FrameLog::scene(long frame, const std::string& name) {
  if (!file_) return;
  std::fprintf(file_.get(), "scene n=%ld name=%s\n", frame, name.c_str());
  std::fflush(file_.get());
}

}  // namespace sdl

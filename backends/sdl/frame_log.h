// The frame log of the desktop game (`glamberly --frame-log FILE`): one line a presented frame
// and one a scene change, plain `key=value` fields, for bench/frame_tour.py to read.
//
//   launch renderer_ms=R first_frame_ms=F renderer=NAME
//                      R: process start to renderer ready; F: renderer ready to the first frame
//                      presented; NAME: SDL's name of the renderer ("opengl", "software")
//   frame n=N interval_ms=I update_ms=U steps=S draw_list_ms=D paint_ms=P present_ms=Q
//         draw_calls=C uploads=K upload_ms=KM decodes=E decode_ms=EM sound_decodes=A
//         sound_decode_ms=AM textures_mib=T work_ms=W idle_decodes=J idle_decode_ms=JM
//         held_pixels_mib=HP held_bytes_mib=HB
//   scene n=N name=NAME
//
// N is the engine's frame number, I the time since the previous presented frame; decodes are
// the ones done on the frame thread while the frame was made, idle decodes those the preloader
// ran on it after the previous frame (no worker). T is what the renderer holds of textures; HP the
// pixels the texture cache holds that no renderer has taken yet, HB the compressed file bytes it
// holds ahead of decoding (all in MiB). Each line is flushed as it is written. Internal
// to the SDL backend; writes nothing when closed. Depends on: the standard library only.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace sdl {

struct FrameRecord {
  long frame = 0;
  double interval_ms = 0;
  double update_ms = 0;
  int steps = 0;
  double draw_list_ms = 0;
  double paint_ms = 0;
  double present_ms = 0;
  int draw_calls = 0;
  int uploads = 0;
  double upload_ms = 0;
  int decodes = 0;
  double decode_ms = 0;
  int sound_decodes = 0;
  double sound_decode_ms = 0;
  double textures_mib = 0;
  double work_ms = 0;  // the whole pass: events, steps, uploads, drawing and presenting
  // Without a worker: the jobs the preloader ran in the idle time after the previous frame.
  int idle_decodes = 0;
  double idle_decode_ms = 0;
  double held_pixels_mib = 0;  // the texture cache's, not yet handed to the renderer
  double held_bytes_mib = 0;   // the texture cache's compressed file bytes
};

class FrameLog {
 public:
  // False when the file cannot be opened for writing, or the path names something other than a
  // regular file or nothing (a FIFO, a device, a folder), which is left as it is.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  void launch(double renderer_ms, double first_frame_ms, const char* renderer);
  void frame(const FrameRecord& r);
  void scene(long frame, const std::string& name);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace sdl

// The page as the host activity: the host methods the desktop shell knows, answered in the page
// (page.js). Each shows an in-page toast naming what the phone would show; More games, Rate us
// and Share pass the parental gate first, drawn by the page, checked here; the exit dialog is an
// in-page Yes/No whose Yes ends the game. Also the page's few other services to the entry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "backends/sdl/parental_gate.h"
#include "engine/services/host.h"

namespace web {

class WebShell : public eng::HostCalls {
 public:
  explicit WebShell(std::function<void()> quit, std::uint32_t gate_seed = std::random_device{}());

  bool call_static(const std::string& class_path, const std::string& method,
                   const std::string& signature) override;

  // The page's answers. A gate answer with no gate open, or a second one, does nothing.
  void exit_answered(bool yes);
  void gate_answered(int picked);

 private:
  struct OpenGate {
    sdl::GateQuestion question;
    std::string toast;  // shown when the gate is passed
  };

  std::function<void()> quit_;
  std::mt19937 gate_random_;
  std::optional<OpenGate> gate_;
};

struct CanvasSize {
  int width = 0, height = 0;  // CSS pixels
};
// The canvas's size as the page has laid it out.
CanvasSize canvas_size();
// The first frame, frame number `frame`, has been drawn: the page takes its loading bar away and
// notes the time.
void page_first_frame(long frame);
// The game ended: the page shows its thanks.
void page_ended();
// The game could not start: the page says so.
void page_failed(const std::string& why);

}  // namespace web

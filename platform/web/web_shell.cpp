// The page as the host activity; see web_shell.h. The page side is page.js, reached through
// the `glamberlyPage` object it sets on the module.
#include "platform/web/web_shell.h"

#include <emscripten.h>

#include "backends/sdl/desktop_shell.h"

namespace web {

namespace {

constexpr const char* kExitDialog = "extiDialog";
constexpr const char* kHostSignature = "()V";

// clang-format off
EM_JS(void, js_toast, (const char* text), {
  Module.glamberlyPage.toast(UTF8ToString(text));
});
EM_JS(void, js_exit_dialog, (), {
  Module.glamberlyPage.exitDialog();
});
EM_JS(void, js_gate, (const char* question, int a, int b, int c, int d), {
  Module.glamberlyPage.gate(UTF8ToString(question), [a, b, c, d]);
});
EM_JS(void, js_first_frame, (int frame), {
  Module.glamberlyPage.firstFrame(frame);
});
EM_JS(void, js_ended, (), {
  Module.glamberlyPage.ended();
});
EM_JS(void, js_failed, (const char* why), {
  Module.glamberlyPage.failed(UTF8ToString(why));
});
EM_JS(int, js_canvas_width, (), {
  return Module.canvas.getBoundingClientRect().width | 0;
});
EM_JS(int, js_canvas_height, (), {
  return Module.canvas.getBoundingClientRect().height | 0;
});
// clang-format on

}  // namespace

WebShell::WebShell(std::function<void()> quit, std::uint32_t gate_seed)
    : quit_(std::move(quit)), gate_random_(gate_seed) {}

bool WebShell::call_static(const std::string& /*class_path*/, const std::string& method,
                           const std::string& signature) {
  if (signature != kHostSignature || !sdl::DesktopShell::is_host_method(method)) return false;
  if (method == kExitDialog) {
    js_exit_dialog();
    return true;
  }
  const std::string toast = sdl::DesktopShell::toast_for(method);
  if (!sdl::needs_gate(method)) {
    js_toast(toast.c_str());
    return true;
  }
  // A new request while a gate is open replaces it, with a new question.
  gate_ = OpenGate{sdl::make_gate_question(gate_random_()), toast};
  const auto& c = gate_->question.choices;
  js_gate(gate_->question.text.c_str(), c[0], c[1], c[2], c[3]);
  return true;
}

void WebShell::exit_answered(bool yes) {
  if (yes && quit_) quit_();
}

void WebShell::gate_answered(int picked) {
  if (!gate_) return;
  const OpenGate gate = std::move(*gate_);
  gate_.reset();
  if (picked == gate.question.answer) js_toast(gate.toast.c_str());
}

CanvasSize canvas_size() { return {js_canvas_width(), js_canvas_height()}; }

void page_first_frame(long frame) { js_first_frame(static_cast<int>(frame)); }

void page_ended() { js_ended(); }

void page_failed(const std::string& why) { js_failed(why.c_str()); }

}  // namespace web

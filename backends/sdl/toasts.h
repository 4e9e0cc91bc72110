// Toasts: short messages shown at the bottom of the desktop window for a couple of seconds,
// standing in for what the phone would show (an ad, the share sheet). This is the queue and its
// timing; the desktop loop draws them.
// Depends on: the standard library only.
#pragma once

#include <deque>
#include <string>

namespace sdl {

class Toasts {
 public:
  static constexpr double kShowSeconds = 2.0;  // fully visible
  static constexpr double kFadeSeconds = 0.5;  // then fading out
  static constexpr std::size_t kMaxShown = 3;  // older ones make way

  struct Toast {
    std::string text;
    double age = 0;  // seconds since shown
    // 1 while fully shown, then down to 0 over the fade.
    float opacity() const;
  };

  void show(std::string text);
  // Ages the toasts by real time and drops the ones that have faded out.
  void advance(double seconds);
  // Oldest first.
  const std::deque<Toast>& shown() const { return shown_; }

 private:
  std::deque<Toast> shown_;
};

}  // namespace sdl

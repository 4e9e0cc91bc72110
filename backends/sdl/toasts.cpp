// Toast queue and timing; see toasts.h.
#include "backends/sdl/toasts.h"

#include <algorithm>

namespace sdl {

float Toasts::Toast::opacity() const {
  if (age <= kShowSeconds) return 1.0f;
  return static_cast<float>(std::clamp(1.0 - (age - kShowSeconds) / kFadeSeconds, 0.0, 1.0));
}

void Toasts::show(std::string text) {
  shown_.push_back(Toast{std::move(text), 0});
  while (shown_.size() > kMaxShown) shown_.pop_front();
}

void Toasts::advance(double seconds) {
  if (!(seconds > 0)) return;
  for (Toast& t : shown_) t.age += seconds;
  // Toasts age in the order they were shown, so the faded ones are all at the front.
  while (!shown_.empty() && shown_.front().age >= kShowSeconds + kFadeSeconds) shown_.pop_front();
}

}  // namespace sdl

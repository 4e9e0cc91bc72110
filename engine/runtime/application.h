// Application base: the platform notifies the one application object of launch, background and
// foreground. Constructing it records it as the current application.
// Depends on: the standard library only.
#pragma once

#include <array>

namespace eng {

class Application {
 public:
  Application();
  virtual ~Application();
  // Colour, depth and stencil bits wanted from the view: red, green, blue, alpha, depth, stencil.
  virtual std::array<int, 6> context_attributes() const { return {8, 8, 8, 8, 24, 8}; }
  virtual bool launched() = 0;
  virtual void entered_background() = 0;
  virtual void entering_foreground() = 0;

  static Application* current();
};

}  // namespace eng

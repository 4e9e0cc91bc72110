// The application object: answers the engine's launch, background and foreground notifications.
// Launch sets up the view, the frame interval, the music, the launch flags and the design
// resolution, then runs the main menu.
#pragma once

#include "engine/base/geometry.h"
#include "engine/runtime/application.h"

class GameApplication : public eng::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  std::array<int, 6> context_attributes() const override;
  bool launched() override;
  void entered_background() override;
  void entering_foreground() override;
  // The design resolution the screens are laid out in.
  static constexpr eng::Size kDesignSize{768, 1024};
};

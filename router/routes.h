// The route table: the scene each screen's name opens. The one place that knows every screen,
// above all of them, so that the screens' own includes only run down the layers.
// Depends on: the screens' headers (menus/, spa/, makeup/, dressup/) and app/routes.h.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/layer.h"

struct Route {
  std::string_view screen;  // the screen's class, as its layer is named and the trace shows it
  std::unique_ptr<eng::Scene> (*make_scene)();
};

// Every route, one row a screen.
std::span<const Route> routes();

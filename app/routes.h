// Navigation between the game's screens. A screen asks for the screen it goes to by the name of
// that screen's class, the name its layer carries ("level_screen"), so no screen includes
// another screen's header. The route table that turns a name into a scene lives in router/, the
// one layer above every screen; this header is all the screens see of it.
// Every move plays its sound first, when one is given, then builds a fresh scene for the target
// screen and replaces the running scene with it at the end of this frame (the rest of the
// current touch still runs on the old screen).
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/layer.h"

// The main menu's scene, the first scene at launch.
std::unique_ptr<eng::Scene> main_menu_scene();

// Goes to the screen named `screen`. A name the route table lacks is reported as one error line
// and the running screen stays.
void go_to(std::string_view screen, const char* sound = nullptr);

// Says that the running screen will go to the screen named `screen` soon, after an animation
// of its own: that screen's pictures are decoded meanwhile, so the move lands ready to draw.
// Changes nothing the game does or traces.
void heading_to(std::string_view screen);

// The screens every other screen leads back to.
void go_to_main_menu(const char* sound = nullptr);
void go_to_description(const char* sound = nullptr);
void go_to_mode_select(const char* sound = nullptr);

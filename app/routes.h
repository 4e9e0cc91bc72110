// Navigation between the game's screens, in one place. Each screen asks for the screen it goes
// to by name, so no screen includes another screen's header; only routes.cpp knows them all.
// Every move builds a fresh scene for the target screen and replaces the running scene with it
// at the end of this frame (the rest of the current touch still runs on the old screen).
#pragma once

#include <memory>

#include "engine/scene/layer.h"

// The three activities of the mode select, numbered as its `mode` member counts them.
enum class Activity { spa = 1, makeup = 2, dressup = 3 };

// The main menu's scene, the first scene at launch.
std::unique_ptr<eng::Scene> main_menu_scene();

// Each plays `sound` first when one is given.
void go_to_main_menu(const char* sound = nullptr);
void go_to_description(const char* sound = nullptr);
void go_to_mode_select(const char* sound = nullptr);
void go_to_activity(Activity activity);

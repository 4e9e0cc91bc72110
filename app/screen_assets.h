// What each screen loads, declared beside the screen (menus/assets.cpp, spa/assets.cpp,
// makeup/assets.cpp, dressup/assets.cpp): its pictures (with the textures its particle
// descriptions name), sound effects and particle descriptions, the screens likely to be shown
// next, and the lines of text its labels show. Picture and sound names may be item patterns
// ("Lips_Use_%d.png": the items 1 to 10), as the screens' tables write them. The desktop game
// decodes these ahead and keeps the textures of the running screen and of its likely next screens;
// a test checks each list against what the screen's code loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/preload.h"

struct ScreenAssets {
  const char* screen = "";  // the screen's class, which names its scene in the trace
  std::vector<const char*> pictures;
  std::vector<const char*> sounds;
  std::vector<const char*> particles;
  std::vector<const char*> likely_next;   // screens one tap away, the likeliest first
  std::vector<eng::PreloadLine> lines{};  // from the screen's own table of them
};

const ScreenAssets& main_menu_assets();
const ScreenAssets& description_assets();
const ScreenAssets& mode_select_assets();
const ScreenAssets& spa_assets();
const ScreenAssets& makeup_assets();
const ScreenAssets& dressup_assets();

// Every screen's declaration, the main menu first; null for a name that is not a screen's.
const std::vector<const ScreenAssets*>& all_screen_assets();
const ScreenAssets* screen_assets(std::string_view screen);

// The file names a list stands for, item patterns expanded, each once, in order.
std::vector<std::string> expand_names(const std::vector<const char*>& names);

// What to hold while `screen` runs: its own pictures, sounds and lines first, then those of its
// likely next screens, each once. Empty for an unknown screen.
eng::PreloadWish wish_for(std::string_view screen);

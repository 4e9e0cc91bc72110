// What each screen loads: its pictures (with the textures its particle descriptions name), sound
// effects and particle descriptions, the screens likely to be shown next, and the lines of text
// its labels show. The build derives the table from the screens' own sources
// (tools/assetgen/manifest.py reads their tables and constants, and the routes they call), so an
// asset name is written once, where the screen uses it. Picture and sound names may be item
// patterns ("Lips_Use_%d.png": the items 1 to 10), as the screens' tables write them. The game
// gives wish_for to the engine, which keeps the textures of the running screen and of its likely
// next screens and has them decoded ahead where there is a preloader.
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

// Every screen's entry, the main menu first, then the screens in the order they are reached
// (generated); null for a name that is not a screen's.
const std::vector<const ScreenAssets*>& all_screen_assets();
const ScreenAssets* screen_assets(std::string_view screen);

// The file names a list stands for, item patterns expanded, each once, in order.
std::vector<std::string> expand_names(const std::vector<const char*>& names);

// Every file `screen` loads, each once: its pictures, sounds and particle descriptions, item
// patterns expanded, and the fonts of its lines.
std::vector<std::string> files_of(const ScreenAssets& screen);

// What to hold while `screen` runs: its own pictures, sounds and lines first, then those of its
// likely next screens, each once. The screens the mode select opens after a pick (announced
// with heading_to) give only their pictures, held as file bytes; their sounds and lines come
// with their decoding. The makeup and dress-up screens hold the items they show one at a time
// (the face's shades, the clothes) as file bytes too, but for the ones they start with, and say
// which are on show or a tap away (Engine::show_held). Empty for an unknown screen.
eng::PreloadWish wish_for(std::string_view screen);

// The screens' asset declarations gathered, and the wish list of a running screen.
#include "app/screen_assets.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace {

// Items of a category are numbered 1 to 10 (the screens' item patterns count the same way).
constexpr int kFirstItem = 1;
constexpr int kLastItem = 10;

template <class T>
void add_once(std::vector<T>& out, std::type_identity_t<T> item) {
  if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(std::move(item));
}

void add_expanded(std::vector<std::string>& out, const char* name) {
  if (std::string_view(name).find('%') == std::string_view::npos) {
    add_once(out, name);
    return;
  }
  for (int item = kFirstItem; item <= kLastItem; ++item) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, name, item);
    add_once(out, buffer);
  }
}

}  // namespace

const std::vector<const ScreenAssets*>& all_screen_assets() {
  static const std::vector<const ScreenAssets*> all = {
      &main_menu_assets(), &description_assets(), &mode_select_assets(),
      &spa_assets(),       &makeup_assets(),      &dressup_assets(),
  };
  return all;
}

const ScreenAssets* screen_assets(std::string_view screen) {
  for (const ScreenAssets* a : all_screen_assets()) {
    if (screen == a->screen) return a;
  }
  return nullptr;
}

std::vector<std::string> expand_names(const std::vector<const char*>& names) {
  std::vector<std::string> out;
  for (const char* name : names) add_expanded(out, name);
  return out;
}

eng::PreloadWish wish_for(std::string_view screen) {
  eng::PreloadWish wish;
  const ScreenAssets* own = screen_assets(screen);
  if (!own) return wish;
  std::vector<const ScreenAssets*> screens = {own};
  for (const char* next : own->likely_next) {
    if (const ScreenAssets* a = screen_assets(next)) screens.push_back(a);
  }
  for (const ScreenAssets* a : screens) {
    for (const char* name : a->pictures) add_expanded(wish.pictures, name);
    for (const char* name : a->sounds) add_expanded(wish.sounds, name);
    for (const eng::PreloadLine& line : a->lines) add_once(wish.lines, line);
  }
  return wish;
}

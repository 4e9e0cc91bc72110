// glamberly-packages: prints how the web page downloads the game's assets, as packages (one a
// screen, named after it) in download order, one file a line: the package, a tab, the file.
//
//   HelloWorld<TAB>More_Button.png
//
// The screens come in the order a player reaches them: the main menu, then breadth first
// through each screen's likely next screens, the likeliest first; a screen no path reaches comes
// last. Each file a screen loads (its pictures, sounds, particle descriptions and the fonts of
// its lines) goes in the first package that needs it, so a screen's package holds only what the
// packages before it do not. Built by the web configure and run under Node.js at build time, so
// it reads the screens' declarations through the game's own code.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/screen_assets.h"

namespace {

std::vector<const ScreenAssets*> in_reach_order() {
  const std::vector<const ScreenAssets*>& all = all_screen_assets();
  std::vector<const ScreenAssets*> order = {all.front()};
  auto add = [&order](const ScreenAssets* screen) {
    if (screen && std::find(order.begin(), order.end(), screen) == order.end())
      order.push_back(screen);
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (const char* next : order[i]->likely_next) add(screen_assets(next));
  }
  for (const ScreenAssets* screen : all) add(screen);
  return order;
}

}  // namespace

int main() {
  std::vector<std::string> packed;
  for (const ScreenAssets* screen : in_reach_order()) {
    for (const std::string& file : files_of(*screen)) {
      if (std::find(packed.begin(), packed.end(), file) != packed.end()) continue;
      packed.push_back(file);
      std::printf("%s\t%s\n", screen->screen, file.c_str());
    }
  }
  return 0;
}

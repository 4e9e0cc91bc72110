// The description screen.
#include "menus/Description_screen.h"

#include <string>

#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"

namespace {

struct TextLine {
  const char* text;
  int font_size;
  float y;
};

// Top to bottom, 70 points apart; the seventh line is one point smaller than the others.
constexpr TextLine kLines[] = {
    // text                                      font size  design y
    {"Welcome to Rudururuz Uvavuvidazi Vovid", 45, 750},
    {"All Girl like a Spa Makeup & Dressup", 45, 680},
    {"this girl is a Ready to the party Celebrity", 45, 610},
    {"Now Dressup the girl for Zuriverav", 45, 540},
    {"In This game all dress for a Zuriverav", 45, 470},
    {"Like Attractive Makeup and Dressupup", 45, 400},
    {"With Amazing Attractive Accessories And", 44, 330},
    {"Costumes And Ready to look like a", 45, 260},
    {"Frostelle", 45, 190},
};
static_assert(std::size(kLines) == std::tuple_size_v<decltype(Description_screen::text_lines)>);

constexpr float kTextX = 375.014343f;
constexpr const char* kFont = "Marker_Felt.ttf";

using Self = Description_screen;

constexpr SpriteDef<Self> kBackground = {
    .member = MEMBER(background), .file = "Level_Screen_Bg.png", .at = {384, 512}};
// Starts just outside the left edge and slides in after three seconds, pulsing all along.
constexpr SpriteDef<Self> kHomeButton = {
    .member = MEMBER(home_button), .file = "home_btn.png", .at = {-175.506287f, 940.273621f}};

}  // namespace

std::vector<eng::PreloadLine> Description_screen::shown_lines() {
  std::vector<eng::PreloadLine> lines;
  for (const TextLine& line : kLines) lines.push_back({kFont, line.font_size, line.text});
  return lines;
}

bool Description_screen::build() {
  if (!begin_build()) return false;
  // Not paced by the pick counter: every visit asks for one.
  AdmobHelper::AppLovin_FullAd();

  place(kBackground);

  // Unscaled and unwrapped: each label is as large as its text.
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    auto label = eng::Label::create(kLines[i].text, kFont, kLines[i].font_size);
    label->set_position(design(kTextX, kLines[i].y));
    label->set_color({0, 0, 0, 255});
    constexpr auto kMember = MEMBER(text_lines);
    kMember.of(*this)[i] = add(std::move(label), eng::format("%s[%zu]", kMember.name, i));
  }

  place(kHomeButton);
  home_button->run_action(eng::sequence(eng::delay(3.0f), eng::move_to(1.0f, design(75, 940))));
  home_button->run_action(pulse(0.7f, 0.9f, 1.0f));

  finish_build();
  return true;
}

// Home reacts wherever it is, also while still sliding in.
bool Description_screen::touch_down(const eng::Touch& touch) {
  if (hit(home_button, touch)) go_to_main_menu("play_btn.mp3");
  return true;
}

void Description_screen::back_key(int key_code) {
  if (back_pressed(key_code)) go_to_main_menu();
}

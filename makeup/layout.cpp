// The makeup screen's node tree, built at once: the face stack, the parked appliers, the panels,
// the page buttons, the category bar, the sixty item buttons and the pulsing host buttons.
#include <functional>

#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "makeup/categories.h"

namespace {

using makeup::Screen;

// A sprite of the layout. `scale` multiplies scale_x and scale_y.
struct Placed {
  eng::Sprite* Screen::*member;
  const char* name;
  const char* image;
  eng::Vec2 at;
  eng::Vec2 scale;
  eng::Vec2 anchor;
  int z;
  bool transparent;  // opacity 0 until the part is first made up
};

constexpr eng::Vec2 kOne = {1, 1};
constexpr eng::Vec2 kCentre = {0.5f, 0.5f};
constexpr eng::Vec2 kTopMiddle = {0.5f, 1.0f};
constexpr eng::Vec2 kLeftMiddle = {0.0f, 0.5f};

// clang-format off
// Everything added before the page buttons, in drawing order.
constexpr Placed kBeforePageButtons[] = {
    {&Screen::background, "background", "spa_bg.png", {384, 512}, kOne, kCentre, 0, false},
    {&Screen::face, "face", "Character_Face.png", {412.952057f, 589.872131f}, kOne, kCentre, 0,
     false},
    {&Screen::head_towel, "head_towel", "Towel.png", {413.950409f, 624.814697f}, kOne, kCentre, 0,
     false},
    {&Screen::eyebrows, "eyebrows", "Eye_Brow_Use_1.png", {393.983185f, 647.777039f}, kOne,
     kCentre, 0, false},
    {&Screen::eye_shadow, "eye_shadow", "Eye_Shadow_Use_1.png", {385.996307f, 639.7901f}, kOne,
     kCentre, 0, true},
    {&Screen::eye_white, "eye_white", "White_eye.png", {406.961884f, 593.86554f}, kOne, kCentre, 0,
     false},
    {&Screen::eye_balls, "eye_balls", "Eye_Ball_Use_6.png", {386.99469f, 630.804871f}, kOne,
     kCentre, 0, false},
    {&Screen::eye_lashes, "eye_lashes", "Eye_Lash_Use_5.png", {389.989746f, 639.7901f}, kOne,
     kCentre, 0, false},
    {&Screen::lips, "lips", "Lips_Use_2.png", {392.984833f, 502.016418f}, kOne, kCentre, 0, false},
    {&Screen::blush, "blush", "Blush_Use_1.png", {392.984833f, 560.919678f}, kOne, kCentre, 0,
     true},
    {&Screen::level_button, "level_button", "level_btn.png", {62, 950}, {0.8f, 0.8f}, kCentre, 0,
     false},
    // The appliers wait left of the screen; each is drawn with its working end at its anchor.
    {&Screen::lipstick_applier, "lipstick_applier", "Lips_Button_Use_(01).png", {-500, 417}, kOne,
     kTopMiddle, 0, false},
    {&Screen::eye_lash_applier, "eye_lash_applier", "Eye_Lash_Applier_(01).png", {-500, 660},
     kOne, kTopMiddle, 2, false},
    {&Screen::eye_shadow_applier, "eye_shadow_applier", "Eye_Shadow_Applier_(01).png",
     {-500, 417}, kOne, kCentre, 2, false},
    {&Screen::blush_brush, "blush_brush", "Blush_Brush_Use_1.png", {-500, 417}, kOne, kLeftMiddle,
     0, false},
    {&Screen::eyebrow_applier, "eyebrow_applier", "Eye_Brow_Use.png", {-500, 417}, kOne,
     kTopMiddle, 2, false},
    {&Screen::side_panel, "side_panel", "Side_Panel.png", {723, 665}, {1, 0.9f}, kCentre, 0,
     false},
};

// Everything added after the page buttons and before the item buttons.
constexpr Placed kAfterPageButtons[] = {
    {&Screen::panel_strip, "panel_strip", "Panel_down.png", {384, 0}, {1, 4}, kCentre, 0, false},
    {&Screen::tool_panel, "tool_panel", "Panel.png", {384.997955f, 225.483749f}, kOne, kCentre, 0,
     false},
    // The category bar opens on its first half; the second half waits off-screen.
    {&Screen::next_button, "next_button", "Next_Button.png", {720, 312}, kOne, kCentre, 0, false},
    {&Screen::back_button, "back_button", "Back_Button.png", {5000, 125}, kOne, kCentre, 0, false},
    {&Screen::eye_ball_button, "eye_ball_button", "Eye_Ball_Button.png", {150, 230}, kOne,
     kCentre, 0, false},
    {&Screen::eye_lash_button, "eye_lash_button", "Eye_Lash_Button.png", {380, 260}, kOne,
     kCentre, 0, false},
    {&Screen::eye_shadow_button, "eye_shadow_button", "Eye_Shadow_Button.png", {610, 230}, kOne,
     kCentre, 0, false},
    {&Screen::lipstick_button, "lipstick_button", "Lipstick_Button.png", {6850, 280}, kOne,
     kCentre, 0, false},
    {&Screen::blush_button, "blush_button", "Blush_Button.png", {3800, 280}, kOne, kCentre, 0,
     false},
    {&Screen::eyebrow_button, "eyebrow_button", "Eye_Brow_Button.png", {3800, 280}, kOne, kCentre,
     0, false},
};

// The pulsing host buttons, added last.
constexpr Placed kHostButtons[] = {
    {&Screen::video_button, "video_button", "video_button.png", {62, 670}, {0.85f, 0.85f}, kCentre,
     0, false},
    {&Screen::more_button, "more_button", "More_Button.png", {62, 800}, {0.85f, 0.85f}, kCentre, 0,
     false},
};
// clang-format on

constexpr float kItemScale = 0.9f;

// The squeeze of the tall phone layout.
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallBackgroundStretch = 1.3f;

}  // namespace

std::unique_ptr<makeover_screen_playarea> makeover_screen_playarea::make() {
  return make_screen<makeover_screen_playarea>();
}

std::unique_ptr<eng::Scene> makeover_screen_playarea::make_scene() {
  return make_screen_scene<makeover_screen_playarea>();
}

bool makeover_screen_playarea::build() {
  // Lifts any touch lock left by the previous screen.
  if (!begin_build(/*lift_lock=*/true)) return false;
  eye_ball_active = 1;
  item_page = 1;

  auto place_all = [this](const auto& table) {
    for (const Placed& p : table) {
      auto sprite = eng::Sprite::create(p.image);
      sprite->set_position(design(p.at));
      sprite->set_scale(p.scale.x * scale_x, p.scale.y * scale_y);
      sprite->set_anchor(p.anchor);
      if (p.transparent) sprite->set_opacity(0);
      this->*p.member = add(std::move(sprite), p.name, p.z);
    }
  };
  place_all(kBeforePageButtons);

  auto page_menu = [this](const char* image, std::function<void()> action, eng::Vec2 at,
                          const char* item_name, const char* menu_name, eng::ImageButton*& item,
                          eng::Menu*& menu) {
    auto button = eng::ImageButton::create(image, image, std::move(action));
    button->set_scale(kItemScale * scale_x, kItemScale * scale_y);
    button->set_enabled(true);
    button->set_name(item_name);
    item = button.get();
    auto holder = eng::Menu::with(std::move(button));
    holder->set_position(design(at));
    menu = add(std::move(holder), menu_name, 1);
  };
  // The page-down button opens at x 715; once moved it stands at 723.
  page_menu(
      "Down_Button.png", [this] { next_method(page_down_item); }, {715, 410}, "page_down_item",
      "page_down_menu", page_down_item, page_down_menu);
  page_menu(
      "Up_Button.png", [this] { prev_method(page_up_item); }, {5000, 905}, "page_up_item",
      "page_up_menu", page_up_item, page_up_menu);

  place_all(kAfterPageButtons);
  add_item_buttons();
  place_all(kHostButtons);
  for (eng::Sprite* button : {video_button, more_button}) {
    // Absolute scales: the pulse ignores the window's factors.
    button->run_action(pulse(0.5f, 0.75f, 0.85f));
  }

  squeeze_for_tall_phone(kTallLayerScaleY, background, kTallBackgroundStretch);
  finish_build();
  return true;
}

// Every item of every category exists from the start. The eye colour shades 1 to 5 stand on the
// panel; all others park off-screen, eye colour 6 to 10 together at one height.
void makeover_screen_playarea::add_item_buttons() {
  for (const auto& row : makeup::kCategories) {
    Items& items = this->*row.items;
    for (int n = 1; n <= 10; ++n) {
      auto item = eng::Sprite::create(eng::format(row.item_image, n));
      item->set_scale(kItemScale * scale_x, kItemScale * scale_y);
      item->set_position(design(makeup::kParkingX, row.parking_y[n - 1]));
      items[n] = add(std::move(item), eng::format("%s[%d]", row.items_name, n));
    }
  }
  for (int slot = 0; slot < 5; ++slot) {
    eye_ball_items[1 + slot]->set_position(
        design(makeup::kCategories[makeup::kEyeColour].column_x, makeup::kSlotY[slot]));
  }
  const float eye_colour_waiting_y = makeup::kCategories[makeup::kEyeColour].parking_y[0];
  for (int n = 6; n <= 10; ++n) {
    eye_ball_items[n]->set_position(design(makeup::kParkingX, eye_colour_waiting_y));
  }
}

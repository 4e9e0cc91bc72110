// The makeup screen: its node tree, built at once (the face stack, the parked appliers, the
// panels, the page buttons, the category bar, every category's item buttons and the pulsing host
// buttons), the touch-down tests and the Back key. Moving the finger changes nothing and lifting
// it only logs: the skeleton's handlers serve.
#include "makeup/makeover_screen_playarea.h"

#include <functional>

#include "app/routes.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

namespace {

using makeup::Self;

constexpr eng::Vec2 kTopMiddle = {0.5f, 1.0f};
constexpr eng::Vec2 kLeftMiddle = {0.0f, 0.5f};

// clang-format off
// Everything added before the page buttons, in drawing order.
constexpr SpriteDef<Self> kBeforePageButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(background),   .file = "spa_bg.png",           .at = {384, 512}},
    {.member = MEMBER(face),         .file = "Character_Face.png",   .at = {412.952057f, 589.872131f}},
    {.member = MEMBER(head_towel),   .file = "Towel.png",            .at = {413.950409f, 624.814697f}},
    {.member = MEMBER(eyebrows),     .file = "Eye_Brow_Use_1.png",   .at = {393.983185f, 647.777039f}},
    // The eye shadow and the blush are transparent until the part is first made up.
    {.member = MEMBER(eye_shadow),   .file = "Eye_Shadow_Use_1.png", .at = {385.996307f, 639.7901f}, .opacity = 0},
    {.member = MEMBER(eye_white),    .file = "White_eye.png",        .at = {406.961884f, 593.86554f}},
    {.member = MEMBER(eye_balls),    .file = "Eye_Ball_Use_6.png",   .at = {386.99469f, 630.804871f}},
    {.member = MEMBER(eye_lashes),   .file = "Eye_Lash_Use_5.png",   .at = {389.989746f, 639.7901f}},
    {.member = MEMBER(lips),         .file = "Lips_Use_2.png",       .at = {392.984833f, 502.016418f}},
    {.member = MEMBER(blush),        .file = "Blush_Use_1.png",      .at = {392.984833f, 560.919678f}, .opacity = 0},
    {.member = MEMBER(level_button), .file = "level_btn.png",        .at = {62, 950}, .scale = both(0.8f)},
    // The appliers wait left of the screen; each is drawn with its working end at its anchor.
    {.member = MEMBER(lipstick_applier),   .file = "Lips_Button_Use_(01).png",    .at = {-500, 417}, .anchor = kTopMiddle},
    {.member = MEMBER(eye_lash_applier),   .file = "Eye_Lash_Applier_(01).png",   .at = {-500, 660}, .anchor = kTopMiddle, .z = 2},
    {.member = MEMBER(eye_shadow_applier), .file = "Eye_Shadow_Applier_(01).png", .at = {-500, 417}, .z = 2},
    {.member = MEMBER(blush_brush),        .file = "Blush_Brush_Use_1.png",       .at = {-500, 417}, .anchor = kLeftMiddle},
    {.member = MEMBER(eyebrow_applier),    .file = "Eye_Brow_Use.png",            .at = {-500, 417}, .anchor = kTopMiddle, .z = 2},
    {.member = MEMBER(side_panel),         .file = "Side_Panel.png",              .at = {723, 665}, .scale = {1, 0.9f}},
};

// Everything added after the page buttons and before the item buttons.
constexpr SpriteDef<Self> kAfterPageButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(panel_strip), .file = "Panel_down.png", .at = {384, 0}, .scale = {1, 4}},
    {.member = MEMBER(tool_panel),  .file = "Panel.png",      .at = {384.997955f, 225.483749f}},
    // The category bar opens on its first half; the second half waits off-screen.
    {.member = MEMBER(next_button),       .file = "Next_Button.png",       .at = {720, 312}},
    {.member = MEMBER(back_button),       .file = "Back_Button.png",       .at = {5000, 125}},
    {.member = MEMBER(eye_ball_button),   .file = "Eye_Ball_Button.png",   .at = {150, 230}},
    {.member = MEMBER(eye_lash_button),   .file = "Eye_Lash_Button.png",   .at = {380, 260}},
    {.member = MEMBER(eye_shadow_button), .file = "Eye_Shadow_Button.png", .at = {610, 230}},
    {.member = MEMBER(lipstick_button),   .file = "Lipstick_Button.png",   .at = {6850, 280}},
    {.member = MEMBER(blush_button),      .file = "Blush_Button.png",      .at = {3800, 280}},
    {.member = MEMBER(eyebrow_button),    .file = "Eye_Brow_Button.png",   .at = {3800, 280}},
};

// The pulsing host buttons, added last.
constexpr SpriteDef<Self> kHostButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(video_button), .file = "video_button_80.png", .at = {62, 670}, .scale = both(0.85f)},
    {.member = MEMBER(more_button),  .file = "More_Button_80.png",  .at = {62, 800}, .scale = both(0.85f)},
};
// clang-format on

constexpr float kItemScale = 0.9f;

// The squeeze of the tall phone layout.
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallBackgroundStretch = 1.3f;

}  // namespace

bool makeover_screen_playarea::build() {
  // Lifts any touch lock left by the previous screen.
  if (!begin_build(/*lift_lock=*/true)) return false;
  eye_ball_active = 1;
  item_page = 1;

  place_all(kBeforePageButtons);

  // Each page button is the only item of a one-button menu of its own, named after its member.
  auto page_menu = [this](const char* image, std::function<void()> action, eng::Vec2 at,
                          Member<Self, eng::ImageButton*> item, Member<Self, eng::Menu*> menu) {
    auto button = eng::ImageButton::create(image, image, std::move(action));
    button->set_scale(kItemScale * scale_x, kItemScale * scale_y);
    button->set_enabled(true);
    button->set_name(item.name);
    item.of(*this) = button.get();
    auto holder = eng::Menu::with(std::move(button));
    holder->set_position(design(at));
    add(menu, std::move(holder), 1);
  };
  // The page-down button opens at x 715; once moved it stands at 723.
  page_menu(
      "Down_Button.png", [this] { next_method(page_down_item); }, {715, 410},
      MEMBER(page_down_item), MEMBER(page_down_menu));
  page_menu(
      "Up_Button.png", [this] { prev_method(page_up_item); }, {5000, 905}, MEMBER(page_up_item),
      MEMBER(page_up_menu));

  place_all(kAfterPageButtons);
  add_item_buttons();
  place_all(kHostButtons);
  for (eng::Sprite* button : {video_button, more_button}) {
    // Absolute scales: the pulse ignores the window's factors.
    button->run_action(pulse(0.5f, 0.75f, 0.85f));
  }

  squeeze_for_tall_phone(kTallLayerScaleY, background, kTallBackgroundStretch);
  show_shades();  // the eye colours' panel is open from the start
  finish_build();
  return true;
}

// Every item of every category exists from the start. The eye colour shades of the first page
// stand on the panel; all others park off-screen, the eye colour's second page together at one
// height.
void makeover_screen_playarea::add_item_buttons() {
  for (const auto& row : makeup::kCategories) {
    Items& items = row.items.of(*this);
    for (int n = 1; n <= kItemCount; ++n) {
      auto item = eng::Sprite::create(eng::format(row.item_image, n));
      item->set_scale(kItemScale * scale_x, kItemScale * scale_y);
      item->set_position(design(makeup::kParkingX, row.parking_y[n - 1]));
      items[n] = add(std::move(item), eng::format("%s[%d]", row.items.name, n));
    }
  }
  for (int slot = 0; slot < kPageSize; ++slot) {
    eye_ball_items[1 + slot]->set_position(
        design(makeup::kCategories[makeup::kEyeColour].column_x, makeup::kSlotY[slot]));
  }
  const float eye_colour_waiting_y = makeup::kCategories[makeup::kEyeColour].parking_y[0];
  for (int n = kPageSize + 1; n <= kItemCount; ++n) {
    eye_ball_items[n]->set_position(design(makeup::kParkingX, eye_colour_waiting_y));
  }
}

// ---- touches ---------------------------------------------------------------------------------

// Every touch-down runs all of its tests in a fixed order with the touch in the layer's space;
// a hit does not stop the tests after it, and they see what an earlier test has just moved.
bool makeover_screen_playarea::touch_down(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  if (hit(next_button, touch)) show_bar_half(true);
  if (hit(back_button, touch)) show_bar_half(false);
  for (const auto& row : makeup::kCategories) {
    if (hit(this->*row.button, touch)) choose_category(row);
  }
  for (int i : makeup::kApplierTestOrder) {
    const makeup::Category& row = makeup::kCategories[i];
    if (this->*row.state == ready && hit(this->*row.applier, touch)) start_application(row);
  }
  for (int i : makeup::kPickTestOrder) {
    const makeup::Category& row = makeup::kCategories[i];
    // Tested once before the items: while an applier waits, its category's items are ignored.
    if (row.state && this->*row.state != idle) continue;
    const Items& items = row.items.of(*this);
    for (int n = 1; n <= makeup::kItemCount; ++n) {
      if (hit(items[n], touch)) pick(row, n);
    }
  }
  if (hit(level_button, touch)) go_to_mode_select("done.mp3");
  return true;
}

void makeover_screen_playarea::back_key(int key_code) {
  if (back_pressed(key_code)) go_to_mode_select();
}

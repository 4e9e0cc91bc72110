// The makeup screen's category bar and item panel: showing either half of the bar, choosing a
// category, and paging its shades a page at a time.
#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

namespace {

using makeup::Screen;

// The two halves of the category bar: where each sprite goes when the second half or the first
// half is shown. The first half returns eye colour to x 180, not the 150 of the build.
struct BarPlace {
  eng::Sprite* Screen::*sprite;
  eng::Vec2 second_half;
  eng::Vec2 first_half;
};
constexpr BarPlace kBarHalves[] = {
    // sprite                    second half shown  first half shown
    {&Screen::next_button, {7200, 135}, {720, 312}},
    {&Screen::back_button, {50, 312}, {7200, 135}},
    {&Screen::eye_ball_button, {1800, 230}, {180, 230}},
    {&Screen::eye_lash_button, {3800, 250}, {380, 260}},
    {&Screen::eye_shadow_button, {6100, 250}, {610, 230}},
    {&Screen::lipstick_button, {160, 270}, {2500, 250}},
    {&Screen::blush_button, {380, 250}, {5300, 250}},
    {&Screen::eyebrow_button, {610, 200}, {6100, 250}},
};

// Page buttons: each is shown or hidden by moving its one-button menu.
constexpr eng::Vec2 kPageDownShown = {723, 410};
constexpr eng::Vec2 kPageDownHidden = {7230, 410};
constexpr eng::Vec2 kPageUpShown = {723, 940};
constexpr eng::Vec2 kPageUpHidden = {7230, 950};

}  // namespace

using makeup::Category;
using makeup::kCategories;

// ---- the category bar ------------------------------------------------------------------------

void makeover_screen_playarea::show_bar_half(bool second) {
  eng::engine().play_effect("Button_touch.mp3");
  for (const auto& place : kBarHalves) {
    const eng::Vec2 at = second ? place.second_half : place.first_half;
    (this->*place.sprite)->set_position(design(at));
  }
}

void makeover_screen_playarea::choose_category(const Category& chosen) {
  allbutton_desabled(0);
  eng::engine().play_effect("tools_picked.mp3");
  for (const auto& row : kCategories) this->*row.flag = (&row == &chosen) ? 1 : 0;
  item_page = 1;
  for (const auto& row : kCategories) {
    if (row.parks_on_category_choice) park_applier(row);
  }
  page_down_menu->set_position(design(kPageDownShown));
  page_up_menu->set_position(design(kPageUpHidden));
  next_object_move(0);
  const Items& items = chosen.items.of(*this);
  for (int slot = 0; slot < makeup::kPageSize; ++slot) {
    items[1 + slot]->set_position(design(chosen.column_x, makeup::kSlotY[slot]));
  }
  show_shades();
  schedule_once<&makeover_screen_playarea::allbutton_enabled>(1.0f);
}

// Sends an applier far away (window points, not scaled). An applier that was waiting with a
// chosen shade goes back to idle: it cannot be tapped out there, and its category's items would
// otherwise stay blocked for the rest of the visit.
void makeover_screen_playarea::park_applier(const Category& row) {
  eng::Sprite* applier = this->*row.applier;
  applier->stop_all_actions();
  applier->set_position(20000, 20000);
  if (this->*row.state == ready) this->*row.state = idle;
}

void makeover_screen_playarea::allbutton_desabled(float) {}
void makeover_screen_playarea::allbutton_enabled(float) {}

// ---- the item panel --------------------------------------------------------------------------

// A slide still running from an earlier page change would carry its item on after the items have
// been placed again, and leave it resting away from its place, possibly in view.
void makeover_screen_playarea::stop_slides() {
  for (const auto& row : kCategories) {
    const Items& items = row.items.of(*this);
    for (int n = 1; n <= makeup::kItemCount; ++n) items[n]->stop_all_actions();
  }
}

void makeover_screen_playarea::next_object_move(float) {
  stop_slides();
  for (const auto& row : kCategories) {
    const Items& items = row.items.of(*this);
    for (int n = 1; n <= makeup::kItemCount; ++n) {
      items[n]->set_position(design(makeup::kParkingX, row.parking_y[n - 1]));
    }
  }
}

void makeover_screen_playarea::next_method(eng::Node*) { change_page(+1); }
void makeover_screen_playarea::prev_method(eng::Node*) { change_page(-1); }

void makeover_screen_playarea::change_page(int step) {
  allbutton_desabled(0);
  eng::engine().play_effect("Button_Click.mp3");
  const Category* active = nullptr;
  for (const auto& row : kCategories) {
    if (this->*row.flag == 1) {
      active = &row;
      break;
    }
  }
  if (!active) return;

  const bool down = step > 0;
  item_page += step;
  const eng::Vec2 down_at = down ? kPageDownHidden : kPageDownShown;
  const eng::Vec2 up_at = down ? kPageUpShown : kPageUpHidden;
  page_down_menu->set_position(design(down_at));
  page_up_menu->set_position(design(up_at));
  if (item_page != (down ? 2 : 1)) return;

  stop_slides();
  const Items& items = active->items.of(*this);
  const makeup::Leave leave = down ? active->down_leave : active->up_leave;
  const bool arrive_slides = down ? active->down_arrive_slides : active->up_arrive_slides;
  auto move = [this](eng::Sprite* item, bool slides, float x, float y) {
    const eng::Vec2 to = design(x, y);
    if (slides) {
      item->run_action(eng::move_to(makeup::kSlideSeconds, to));
    } else {
      item->set_position(to);
    }
  };
  const int first_page = 1, second_page = 1 + makeup::kPageSize;  // their first items
  for (int slot = 0; slot < makeup::kPageSize; ++slot) {
    const float y = makeup::kSlotY[slot];
    eng::Sprite* leaving = items[(down ? first_page : second_page) + slot];
    eng::Sprite* arriving = items[(down ? second_page : first_page) + slot];
    move(leaving, leave.slides, leave.x, y);
    move(arriving, arrive_slides, active->column_x, y);
  }
  schedule_once<&makeover_screen_playarea::allbutton_enabled>(1.0f);
}

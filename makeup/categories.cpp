// The makeup screen's category table, and the two things that rearrange the category bar and the
// item panel: choosing a category and paging its ten shades in groups of five.
#include "makeup/categories.h"

#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"

namespace makeup {
namespace {

template <void (Screen::*Completion)(float)>
void schedule(Screen& screen, float delay) {
  screen.schedule_once<Completion>(delay);
}

constexpr Waypoint kLipstickPath[] = {
    {0.5f, {350, 500}}, {0.5f, {415, 500}},  {0.5f, {415, 520}},
    {0.3f, {350, 520}}, {0.3f, {-500, 417}},  // back where it was parked at build
};
constexpr Waypoint kEyelashPath[] = {
    {0.3f, {234, 680}}, {0.3f, {275, 700}}, {0.3f, {335, 675}}, {0.3f, {430, 670}},
    {0.3f, {485, 700}}, {0.3f, {540, 687}}, {0.3f, {900, 660}},
};
constexpr Waypoint kBlushPath[] = {
    {0.3f, {226, 553}}, {0.3f, {283, 470}}, {0.3f, {294, 557}}, {0.3f, {445, 555}},
    {0.3f, {523, 570}}, {0.3f, {472, 497}}, {0.3f, {900, 400}},
};
constexpr Waypoint kEyeShadowPath[] = {
    {0.3f, {219.270157f, 582.547485f}},
    {0.3f, {284.163544f, 586.537598f}},
    {0.3f, {352.052063f, 543.609741f}},
    {0.3f, {417.943817f, 543.609741f}},
    {0.3f, {471.855286f, 584.54248f}},
    {0.3f, {538.745422f, 578.558899f}},
    {0.3f, {900, 660}},
};
constexpr Waypoint kEyebrowPath[] = {
    {0.3f, {280, 700}}, {0.3f, {305, 700}}, {0.3f, {347, 700}}, {0.3f, {412, 690}},
    {0.3f, {500, 700}}, {0.3f, {600, 700}}, {0.3f, {900, 660}},
};

constexpr std::array<float, kItemCount> kFivePlacesTwice = {
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f,
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f};
constexpr std::array<float, kItemCount> kEyeColourParking = {
    659.829468f, 567.976379f, 476.12326f,  391.186157f, 300.413666f,
    659.829468f, 476.12326f,  391.186157f, 300.413666f, 659.829468f};
constexpr std::array<float, kItemCount> kEyelashParking = {
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f,
    659.829468f, 567.976379f, 476.12326f, 567.976379f, 476.12326f};
constexpr std::array<float, kItemCount> kBrushParking = {
    626.762329f, 529.073853f, 439.165894f, 339.316162f, 626.762329f,
    529.073853f, 439.165894f, 339.316162f, 626.762329f, 529.073853f};  // four heights, repeated

constexpr float kColumnX = 727.476562f;
constexpr float kEyeShadowColumnX = 725;
constexpr Leave kSlideOut = {true, kParkingX};
constexpr Leave kJumpOut = {false, kJumpOutX};

// The two halves of the category bar: where each sprite goes when the second half or the first
// half is shown. The first half returns eye colour to x 180, not the 150 of the build.
struct BarPlace {
  eng::Sprite* Screen::*sprite;
  eng::Vec2 second_half;
  eng::Vec2 first_half;
};
constexpr BarPlace kBarHalves[] = {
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

// One row a category, in the order of the category bar; one line a concern: members; item panel
// and paging; the pick; the application.
// clang-format off
constexpr std::array<Category, kCategoryCount> kCategories = {{
    // Page-up brings eye colour 1-5 back sliding while 6-10 vanish at once.
    {.name = "eye colour", .flag = &Self::eye_ball_active, .button = &Self::eye_ball_button, .items = MEMBER(eye_ball_items),
     .item_image = "Panel_Eye_Ball_Button_%d.png", .parking_y = kEyeColourParking, .column_x = kColumnX,
     .down_leave = kSlideOut, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kJumpOut,
     .index = &Self::eye_ball_index, .logs_pick = true,
     .face_part = &Self::eye_balls, .face_image = "Eye_Ball_Use_%d.png"},
    {.name = "eyelashes", .flag = &Self::eye_lash_active, .button = &Self::eye_lash_button, .items = MEMBER(eye_lash_items),
     .item_image = "Panel_Eye_Lash_Button_%d.png", .parking_y = kEyelashParking, .column_x = kColumnX,
     .down_leave = kSlideOut, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kSlideOut,
     .index = &Self::eye_lash_index, .state = &Self::eye_lash_state, .applier = &Self::eye_lash_applier,
     .applier_image = "Eye_Lash_Applier_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kEyelashPath), .completion_delay = 1.8f, .schedule_completion = &schedule<&Self::eyelash_clearTexture>,
     .face_part = &Self::eye_lashes, .face_image = "Eye_Lash_Use_%d.png"},
    {.name = "eye shadow", .flag = &Self::eye_shadow_active, .button = &Self::eye_shadow_button, .items = MEMBER(eye_shadow_items),
     .item_image = "Panel_Eye_Shadow_Button_%d.png", .parking_y = kEyelashParking, .column_x = kEyeShadowColumnX,
     .down_leave = {true, 930}, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kSlideOut,
     .index = &Self::eye_shadow_index, .state = &Self::eye_shadow_state, .applier = &Self::eye_shadow_applier,
     .applier_image = "Eye_Shadow_Applier_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kEyeShadowPath), .completion_delay = 1.8f, .schedule_completion = &schedule<&Self::eyeshadow_clearTexture>,
     .face_part = &Self::eye_shadow, .face_image = "Eye_Shadow_Use_%d.png", .makes_opaque = true},
    {.name = "lipstick", .flag = &Self::lips_active, .button = &Self::lipstick_button, .items = MEMBER(lips_items),
     .item_image = "Panel_Lips_Button_%d.png", .parking_y = kFivePlacesTwice, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::last_item_index, .state = &Self::lips_state, .applier = &Self::lipstick_applier,
     .applier_image = "Lips_Button_Use_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kLipstickPath), .completion_delay = 2.1f, .schedule_completion = &schedule<&Self::progresstimer_method>,
     .face_part = &Self::lips, .face_image = "Lips_Use_%d.png"},
    {.name = "blush", .flag = &Self::blush_active, .button = &Self::blush_button, .items = MEMBER(blush_items),
     .item_image = "Panel_Blush_Button_%d.png", .parking_y = kBrushParking, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::blush_index, .state = &Self::blush_state, .applier = &Self::blush_brush,
     .applier_image = "Blush_Brush_Use_%d.png", .logs_pick = true, .parks_on_category_choice = true,
     .path = path_of(kBlushPath), .completion_delay = 2.0f, .schedule_completion = &schedule<&Self::blush_clearTexture>,
     .face_part = &Self::blush, .face_image = "Blush_Use_%d.png", .makes_opaque = true},
    // The eyebrow applier keeps its picture and stays next to the face across category choices.
    {.name = "eyebrows", .flag = &Self::eyebrow_active, .button = &Self::eyebrow_button, .items = MEMBER(eyebrow_items),
     .item_image = "Panel_Eye_Brow_Button_%d.png", .parking_y = kBrushParking, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::eyebrow_index, .state = &Self::eyebrow_state, .applier = &Self::eyebrow_applier,
     .path = path_of(kEyebrowPath), .completion_delay = 1.8f, .schedule_completion = &schedule<&Self::eyebrow_clearTexture>,
     .face_part = &Self::eyebrows, .face_image = "Eye_Brow_Use_%d.png"},
}};
// clang-format on

}  // namespace makeup

using makeup::Category;
using makeup::kCategories;

// ---- the category bar ------------------------------------------------------------------------

void makeover_screen_playarea::show_bar_half(bool second) {
  eng::engine().play_effect("Button_touch.mp3");
  for (const auto& place : makeup::kBarHalves) {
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
  page_down_menu->set_position(design(makeup::kPageDownShown));
  page_up_menu->set_position(design(makeup::kPageUpHidden));
  next_object_move(0);
  const Items& items = chosen.items.of(*this);
  for (int slot = 0; slot < makeup::kPageSize; ++slot) {
    items[1 + slot]->set_position(design(chosen.column_x, makeup::kSlotY[slot]));
  }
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
  const eng::Vec2 down_at = down ? makeup::kPageDownHidden : makeup::kPageDownShown;
  const eng::Vec2 up_at = down ? makeup::kPageUpShown : makeup::kPageUpHidden;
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

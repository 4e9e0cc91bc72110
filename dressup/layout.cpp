// Dress-up screen: factory, build (the girl, the category column, the side panel, the sixty item
// buttons, the top buttons, the tall-phone squeeze), the touch-down order and the Back key.
#include "app/routes.h"
#include "dressup/Dressup_playarea.h"
#include "dressup/categories.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"

using dressup::Category;
using dressup::CategoryId;
using dressup::kButtonBuildOrder;
using dressup::kCategories;
using dressup::kOpenCheckOrder;
using dressup::kWornLayerBuildOrder;

namespace {

#define MEMBER(m) &Dressup_playarea::m, #m

// A sprite placed once at build: design position, scale factor (times the window factors), z.
struct Placed {
  eng::Sprite* Dressup_playarea::*member;
  const char* name;
  const char* image;
  eng::Vec2 at;
  float scale;
  int z;
  bool hidden;
};

// The backdrop, the girl and her face, in the order of adding (equal z draw in that order).
// The face layers are fixed: this screen always shows the same lashes, blush and lips.
constexpr Placed kGirl[] = {
    {MEMBER(background), "Dress_Up_Bg.png", {384, 512}, 1, 0, false},
    {MEMBER(character_body), "dress_Character.png", {360.03894f, 526.975403f}, 1, 0, false},
    {MEMBER(eye_shadow_layer), "Eye_Shadow_Use_10.png", {374.015961f, 866.417908f}, 0.2f, 0, true},
    {MEMBER(white_part_layer), "dress_White_Part.png", {377.011047f, 870.411316f}, 1, 0, false},
    {MEMBER(lip_layer), "dress_Lip.png", {377.011047f, 834.470337f}, 1, 10, false},
    {MEMBER(blush_layer), "Blush_Use_1.png", {377.909573f, 850.743597f}, 0.3f, 5, false},
    {MEMBER(eye_ball_layer), "dress_Eye_Ball.png", {377.011047f, 872.408081f}, 1, 5, false},
    {MEMBER(eye_lash_layer), "Eye_Lash_Use_8.png", {377.011047f, 874.404724f}, 0.3f, 5, false},
    {MEMBER(eye_brow_layer), "dress_Eye_Bro.png", {377.011047f, 885.38678f}, 1, 5, false},
};

// The side panel and its paging buttons wait off the right edge until a category opens.
constexpr Placed kPanel[] = {
    {MEMBER(side_panel), "Side_Panel.png", {1500, 520}, 1, 0, false},
    {MEMBER(down_button), "Down_Button.png", {1500, 150}, 0.9f, 0, false},
    {MEMBER(up_button), "Up_Button.png", {1500, 905}, 0.9f, 0, false},
};

// Along the top; the level button waits far off screen until Done brings it in.
struct TopButton {
  Placed place;
  bool pulses;
};
constexpr TopButton kTopButtons[] = {
    {{MEMBER(done_button), "Done_Button.png", {710, 960}, 0.9f, 0, false}, false},
    {{MEMBER(level_button), "level_btn.png", {6000, 890}, 0.9f, 50, false}, false},
    {{MEMBER(video_button), "video_button.png", {60, 972}, 0.85f, 50, false}, true},
    {{MEMBER(more_button), "More_Button.png", {550, 960}, 0.85f, 50, false}, true},
};

#undef MEMBER

constexpr float kCategorySlideSeconds = 0.5f;
// The pulse scales are absolute: once pulsing, More and Video no longer carry the window factors.
constexpr float kPulseSmall = 0.75f, kPulseLarge = 0.85f, kPulseHalfSeconds = 0.5f;
// The tall-phone layout squeezes the whole screen and stretches the backdrop to fill it.
constexpr float kSqueeze = 0.9f, kBackgroundStretch = 1.15f;

}  // namespace

std::unique_ptr<Dressup_playarea> Dressup_playarea::make() {
  return make_screen<Dressup_playarea>();
}

std::unique_ptr<eng::Scene> Dressup_playarea::make_scene() {
  return make_screen_scene<Dressup_playarea>();
}

bool Dressup_playarea::build() {
  // Lifts any touch lock the mode select left behind.
  if (!begin_build(/*lift_lock=*/true)) return false;

  place_girl();
  place_category_controls();
  place_item_buttons();
  place_top_buttons();

  squeeze_for_tall_phone(kSqueeze, background, kBackgroundStretch);
  finish_build();
  return true;
}

namespace {
eng::Sprite* place(Dressup_playarea& screen, const Placed& row) {
  auto sprite = screen.design_sprite(row.image, row.at, row.scale);
  sprite->set_visible(!row.hidden);
  return screen.*row.member = screen.add(std::move(sprite), row.name, row.z);
}
}  // namespace

void Dressup_playarea::place_girl() {
  for (const Placed& row : kGirl) place(*this, row);
  for (CategoryId id : kWornLayerBuildOrder) {
    const Category& c = kCategories[id];
    place(*this,
          {c.layer, c.layer_name, c.layer_image, c.layer_at, 1, c.layer_z, c.layer_starts_hidden});
  }
}

void Dressup_playarea::place_category_controls() {
  // The buttons slide in from the left in straight lines, so all but the dress enter on a slant.
  for (CategoryId id : kButtonBuildOrder) {
    const Category& c = kCategories[id];
    eng::Sprite* button =
        place(*this, {c.button, c.button_name, c.button_image, c.button_start, 1, 0, false});
    button->run_action(eng::move_to(kCategorySlideSeconds, design(c.button_rest)));
  }
  for (const Placed& row : kPanel) place(*this, row);
}

void Dressup_playarea::place_item_buttons() {
  for (const Category& c : kCategories) {
    ItemButtons& items = this->*c.items;
    for (item_index = 1; item_index <= 10; ++item_index) {
      auto sprite = eng::Sprite::create(eng::format(c.item_pattern, item_index));
      sprite->set_position(design(1500, c.waiting[item_index - 1]));
      sprite->set_scale(c.item_scale * scale_x, c.item_scale * scale_y);
      items[item_index] = add(std::move(sprite), eng::format("%s[%d]", c.items_name, item_index));
    }
  }
}

void Dressup_playarea::place_top_buttons() {
  for (const TopButton& top : kTopButtons) {
    eng::Sprite* button = place(*this, top.place);
    if (!top.pulses) continue;
    button->run_action(pulse(kPulseHalfSeconds, kPulseSmall, kPulseLarge));
  }
}

// Checks in a fixed order, each independent of the others: one touch inside two boxes triggers
// both. Every touch is claimed so that its lift reaches touch_up.
bool Dressup_playarea::touch_down(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  if (hit(level_button, touch)) press_level();
  if (hit(done_button, touch)) press_done();
  if (hit(down_button, touch)) page_down();
  if (hit(up_button, touch)) page_up();
  for (CategoryId id : kOpenCheckOrder) {
    const Category& c = kCategories[id];
    if (this->*c.flag == 0 && hit(this->*c.button, touch)) open_category(c);
  }
  choose_items_under(touch);
  return true;
}

void Dressup_playarea::back_key(int key_code) {
  if (back_pressed(key_code)) go_to_mode_select();
}

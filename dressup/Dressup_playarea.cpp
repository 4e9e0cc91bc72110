// Dress-up screen: factory, build (the girl, the category column, the side panel, every
// category's item buttons, the top buttons, the tall-phone squeeze), the touch-down order and the
// Back key.
#include "dressup/Dressup_playarea.h"

#include "app/routes.h"
#include "dressup/categories.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"

using dressup::Category;
using dressup::kCategories;
using Self = Dressup_playarea;

namespace {

// clang-format off
// The backdrop, the girl and her face, in the order of adding (equal z draw in that order).
// The face layers are fixed: this screen always shows the same lashes, blush and lips. The
// lashes and blush are the makeup screen's pictures, shown at one scale and spaced as the makeup
// face spaces them, so the blush lands on her cheeks.
constexpr SpriteDef<Self> kGirl[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(background),       .file = "Dress_Up_Bg.png",       .at = {384, 512}},
    {.member = MEMBER(character_body),   .file = "dress_Character.png",   .at = {360.03894f, 526.975403f}},
    {.member = MEMBER(eye_shadow_layer), .file = "Eye_Shadow_Use_10.png", .at = {374.015961f, 866.417908f}, .scale = both(0.2f), .visible = false},
    {.member = MEMBER(white_part_layer), .file = "dress_White_Part.png",  .at = {377.011047f, 870.411316f}},
    {.member = MEMBER(lip_layer),        .file = "dress_Lip.png",         .at = {377.011047f, 834.470337f}, .z = 10},
    {.member = MEMBER(blush_layer),      .file = "Blush_Use_1.png",       .at = {377.909573f, 850.743597f}, .scale = both(0.3f),  .z = 5},
    {.member = MEMBER(eye_ball_layer),   .file = "dress_Eye_Ball.png",    .at = {377.011047f, 872.408081f}, .z = 5},
    {.member = MEMBER(eye_lash_layer),   .file = "Eye_Lash_Use_8.png",    .at = {377.011047f, 874.404724f}, .scale = both(0.3f), .z = 5},
    {.member = MEMBER(eye_brow_layer),   .file = "dress_Eye_Bro.png",     .at = {377.011047f, 885.38678f},  .z = 5},
};

// The side panel and its paging buttons wait off the right edge until a category opens. The
// round arrows are drawn for this screen's squeeze.
constexpr SpriteDef<Self> kPanel[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(side_panel),  .file = "Side_Panel.png",  .at = {1500, 520}},
    {.member = MEMBER(down_button), .file = "Down_Button_90.png", .at = {1500, 150}, .scale = both(0.9f)},
    {.member = MEMBER(up_button),   .file = "Up_Button_90.png",   .at = {1500, 905}, .scale = both(0.9f)},
};

// Along the top; the level button waits far off screen until Done brings it in. More and Video
// pulse.
constexpr SpriteDef<Self> kTopButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(done_button),  .file = "Done_Button.png",     .at = {710, 960},  .scale = both(0.9f)},
    {.member = MEMBER(level_button), .file = "level_btn_90.png",    .at = {6000, 890}, .scale = both(0.9f),  .z = 50},
    {.member = MEMBER(video_button), .file = "video_button_90.png", .at = {60, 972},   .scale = both(0.85f), .z = 50},
    {.member = MEMBER(more_button),  .file = "More_Button_90.png",  .at = {550, 960},  .scale = both(0.85f), .z = 50},
};
// clang-format on

constexpr float kCategorySlideSeconds = 0.5f;
// The pulse scales are absolute: once pulsing, More and Video no longer carry the window factors.
constexpr float kPulseSmall = 0.75f, kPulseLarge = 0.85f, kPulseHalfSeconds = 0.5f;
// The tall-phone layout squeezes the whole screen and stretches the backdrop to fill it.
constexpr float kSqueeze = 0.9f, kBackgroundStretch = 1.15f;

}  // namespace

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

void Dressup_playarea::place_girl() {
  place_all(kGirl);
  for (const Category* c : dressup::kWornLayerBuildOrder) place(c->layer);
}

void Dressup_playarea::place_category_controls() {
  // The buttons slide in from the left in straight lines, so all but the dress enter on a slant.
  for (const Category* c : dressup::kButtonBuildOrder)
    place(c->button)->run_action(eng::move_to(kCategorySlideSeconds, design(c->button_rest)));
  place_all(kPanel);
}

void Dressup_playarea::place_item_buttons() {
  for (const Category& c : kCategories) {
    ItemButtons& items = c.items.of(*this);
    for (item_index = 1; item_index <= kItemCount; ++item_index) {
      auto sprite = eng::Sprite::create(eng::format(c.item_pattern, item_index));
      sprite->set_position(design(1500, c.waiting[item_index - 1]));
      sprite->set_scale(c.item_scale * scale_x, c.item_scale * scale_y);
      items[item_index] = add(std::move(sprite), eng::format("%s[%d]", c.items.name, item_index));
    }
  }
}

void Dressup_playarea::place_top_buttons() {
  place_all(kTopButtons);
  for (eng::Sprite* button : {video_button, more_button})
    button->run_action(pulse(kPulseHalfSeconds, kPulseSmall, kPulseLarge));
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
  for (const Category* c : dressup::kOpenCheckOrder)
    if (this->*c->flag == 0 && hit(c->button.member.of(*this), touch)) open_category(*c);
  choose_items_under(touch);
  return true;
}

void Dressup_playarea::back_key(int key_code) {
  if (back_pressed(key_code)) go_to_mode_select();
}

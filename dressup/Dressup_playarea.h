// The dress-up screen: a girl in the middle, the category buttons on the left, a side panel on
// the right showing a page of item buttons of the open category at a time with down/up paging, and
// More, Video, Done and (after Done) the level button along the top. Tapping an item puts it on
// the girl and cheers over it; Done clears the controls away and brings in the way back.
// Files: Dressup_playarea.cpp (build, touch order, Back key), categories.h (the category table),
// panel.cpp (opening and paging), choice.cpp (putting items on), finish.cpp (level button, Done).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/screen.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

namespace dressup {
struct Category;
}

class Dressup_playarea : public Screen {
 public:
  // The side panel shows a page of kPageSize item buttons; a category has two pages of items.
  static constexpr int kPageSize = 5;
  static constexpr int kItemCount = 2 * kPageSize;
  // The item buttons of one category, indexed by item number 1 to kItemCount (slot 0 stays
  // empty), so that each button's node name `hair_items[k]` is its item number.
  using ItemButtons = std::array<eng::Sprite*, kItemCount + 1>;

  Dressup_playarea() { set_name("Dressup_playarea"); }
  static std::unique_ptr<Dressup_playarea> make() { return make_screen<Dressup_playarea>(); }
  static std::unique_ptr<eng::Scene> make_scene() { return make_screen_scene<Dressup_playarea>(); }

  bool build() override;
  bool touch_down(const eng::Touch& touch) override;
  void back_key(int key_code) override;

  // The shared random cheer at (cheer_x, cheer_y), z 50, kept in `effect_particle`.
  void finel_particle(float elapsed);

  // ---- members, in the screen's own order (node names are the member names) -----------------
  std::int32_t item_index = 0;  // counter of the item loops (build, Done, item taps)
  // Which category is open; at most one is 1.
  std::int32_t purse_selected = 0, earring_selected = 0, necklace_selected = 0, dress_selected = 0,
               shoes_selected = 0, hair_selected = 0;
  // Page of the open category: 0 shows the first page of items, 1 the second. Never anything
  // else.
  std::int32_t panel_page = 0;

  eng::Sprite* background = nullptr;
  eng::Sprite *done_button = nullptr, *more_button = nullptr;
  eng::Sprite *dress_category_button = nullptr, *earring_category_button = nullptr,
              *hair_category_button = nullptr, *necklace_category_button = nullptr,
              *shoes_category_button = nullptr, *purse_category_button = nullptr;
  eng::Sprite *eye_lash_layer = nullptr, *eye_brow_layer = nullptr, *lip_layer = nullptr,
              *eye_ball_layer = nullptr, *eye_shadow_layer = nullptr, *blush_layer = nullptr,
              *white_part_layer = nullptr;
  eng::Sprite* character_body = nullptr;
  eng::Sprite *dress_layer = nullptr, *earring_layer = nullptr, *hair_layer = nullptr,
              *necklace_layer = nullptr, *purse_layer = nullptr, *shoes_layer = nullptr;
  eng::Sprite *side_panel = nullptr, *down_button = nullptr, *up_button = nullptr;
  ItemButtons hair_items{}, dress_items{}, earring_items{}, necklace_items{}, shoes_items{},
      purse_items{};
  std::int32_t cheer_x = 0, cheer_y = 0;           // whole design points of the next cheer
  eng::ParticleSystem* effect_particle = nullptr;  // the Done star, then each cheer
  eng::Sprite *level_button = nullptr, *video_button = nullptr;
  eng::ParticleSystem* snow_particle = nullptr;

 private:
  // Dressup_playarea.cpp
  void place_girl();
  void place_category_controls();
  void place_item_buttons();
  void place_top_buttons();
  // panel.cpp
  void open_category(const dressup::Category& category);
  void page_down();
  void page_up();
  void slide_page(int page);
  // choice.cpp
  void choose_items_under(const eng::Touch& touch);
  void wear(const dressup::Category& category, int item);
  // Tells the engine which of the items held as file bytes are on show or a tap away.
  void show_wearables();
  // finish.cpp
  void press_level();
  void press_done();
};

// The makeup screen: the girl's face with a towel on her head, a category bar of makeup
// categories in two halves, an item panel showing a page of a category's shades at a time, and
// the appliers that sweep over the face and change a part of it to the chosen shade.
// Files: makeover_screen_playarea.cpp (build, touch-down, Back key), categories.cpp (the
// category table), panel.cpp (the category bar and the item panel), choice.cpp (choosing a
// shade), apply.cpp (appliers and completions).
#pragma once

#include <array>
#include <memory>

#include "app/screen.h"
#include "engine/scene/menu.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

namespace makeup {
struct Category;
}

class makeover_screen_playarea : public Screen {
 public:
  makeover_screen_playarea() { set_name("makeover_screen_playarea"); }
  static std::unique_ptr<makeover_screen_playarea> make() {
    return make_screen<makeover_screen_playarea>();
  }
  static std::unique_ptr<eng::Scene> make_scene() {
    return make_screen_scene<makeover_screen_playarea>();
  }

  bool build() override;
  // Every test takes the touch in the layer's space (the squeeze of tall phones included).
  bool touch_down(const eng::Touch& touch) override;
  // Moving the finger changes nothing and lifting it only logs: the skeleton's handlers serve.
  void back_key(int key_code) override;

  // Lifts the touch lock (every lock of this screen except the Video button's).
  using Screen::set_touch_enable;

  // The completion cheer: random voice and sparkle over the face, input locked for 1.0 s.
  void finel_particle(float elapsed);

  // Item panel paging, the actions of page_down_item and page_up_item.
  void next_method(eng::Node* sender);
  void prev_method(eng::Node* sender);
  // Puts every item button back at their parking places at once.
  void next_object_move(float elapsed);
  // Hooks around category choices and page changes; they block nothing.
  void allbutton_desabled(float elapsed);
  void allbutton_enabled(float elapsed);

  // Completion callbacks of the five appliers.
  void progresstimer_method(float elapsed);
  void eyelash_clearTexture(float elapsed);
  void blush_clearTexture(float elapsed);
  void eyeshadow_clearTexture(float elapsed);
  void eyebrow_clearTexture(float elapsed);

  // The item panel's slots, top to bottom (design y): one page of a category's shades. A
  // category has two pages of shades, numbered 1 to kItemCount.
  static constexpr std::array<float, 5> kSlotY = {840, 760, 680, 600, 520};
  static constexpr int kPageSize = static_cast<int>(kSlotY.size());
  static constexpr int kItemCount = 2 * kPageSize;
  using Items = std::array<eng::Sprite*, kItemCount + 1>;  // items 1 to kItemCount; 0 unused

  // ---- nodes (owned by the node tree) -------------------------------------------------------
  eng::Sprite* background = nullptr;
  eng::Sprite* face = nullptr;
  eng::Sprite* head_towel = nullptr;
  eng::Sprite* eye_white = nullptr;
  eng::Sprite* eye_balls = nullptr;
  eng::Sprite* eye_lashes = nullptr;
  eng::Sprite* eye_shadow = nullptr;
  eng::Sprite* blush = nullptr;
  eng::Sprite* lips = nullptr;
  eng::Sprite* eyebrows = nullptr;
  eng::Sprite* level_button = nullptr;
  eng::Sprite* more_button = nullptr;
  eng::Sprite* video_button = nullptr;
  eng::Sprite* side_panel = nullptr;
  eng::Sprite* tool_panel = nullptr;
  eng::Sprite* panel_strip = nullptr;
  eng::ImageButton* page_down_item = nullptr;
  eng::ImageButton* page_up_item = nullptr;
  eng::Menu* page_down_menu = nullptr;
  eng::Menu* page_up_menu = nullptr;
  eng::Sprite* next_button = nullptr;
  eng::Sprite* back_button = nullptr;
  eng::Sprite* eye_ball_button = nullptr;
  eng::Sprite* eye_lash_button = nullptr;
  eng::Sprite* eye_shadow_button = nullptr;
  eng::Sprite* lipstick_button = nullptr;
  eng::Sprite* blush_button = nullptr;
  eng::Sprite* eyebrow_button = nullptr;
  Items eye_ball_items{};
  Items eye_lash_items{};
  Items eye_shadow_items{};
  Items lips_items{};
  Items blush_items{};
  Items eyebrow_items{};
  eng::Sprite* lipstick_applier = nullptr;
  eng::Sprite* eye_lash_applier = nullptr;
  eng::Sprite* eye_shadow_applier = nullptr;
  eng::Sprite* blush_brush = nullptr;
  eng::Sprite* eyebrow_applier = nullptr;
  eng::ParticleSystem* cheer_particle = nullptr;

  // ---- state ----------------------------------------------------------------------------------
  int item_page = 0;  // 1 or 2
  // Category flags: exactly one is 1.
  int eye_ball_active = 0;
  int eye_lash_active = 0;
  int eye_shadow_active = 0;
  int lips_active = 0;
  int blush_active = 0;
  int eyebrow_active = 0;
  // Applier states.
  static constexpr int idle = 0, ready = 2, applying = 3;
  int lips_state = 0;
  int eye_lash_state = 0;
  int eye_shadow_state = 0;
  int blush_state = 0;
  int eyebrow_state = 0;
  // Last chosen item (1..kItemCount) of a category; 0 until a choice.
  int eye_ball_index = 0;
  int eye_lash_index = 0;
  int eye_shadow_index = 0;
  int blush_index = 0;
  int eyebrow_index = 0;
  int last_item_index = 0;  // any category but eye colour; the lipstick's shade

 private:
  void add_item_buttons();
  void show_bar_half(bool second);
  void choose_category(const makeup::Category& chosen);
  void park_applier(const makeup::Category& row);
  void change_page(int step);
  void stop_slides();
  void pick(const makeup::Category& row, int n);
  void start_application(const makeup::Category& row);
  void complete_application(const makeup::Category& row);
  // Tells the engine which of the shades held as file bytes are on show or soon will be.
  void show_shades();
};

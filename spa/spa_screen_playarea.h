// The spa screen: a face treatment in stages. Each tool is picked from a sliding tray of pages
// and dragged over the girl's face, where it grows, shrinks, fades or shows overlays.
// Files: spa_screen_playarea.cpp (build, the three touch handlers, Back key), stages.h (the stage
// table), layout.cpp (the face, the parked tools, the screen buttons, the tray), pick_up.cpp
// (picking tools up and putting them down), tray.cpp (screen buttons, page arrows and their cues,
// the touch lock), tools.cpp and tools_finishing.cpp (the tools while they are dragged).
#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

class spa_screen_playarea : public Screen {
 public:
  // `active_tool` when no tool is in hand.
  static constexpr int kNoTool = 500;
  // `stage` once the treatment is finished: one past the last stage of the table.
  static const int kFinished;
  // The tray's pages are 768 points apart; page p is on screen at x = -768 p.
  static constexpr float kPageWidth = 768;

  static std::unique_ptr<spa_screen_playarea> make() { return make_screen<spa_screen_playarea>(); }
  static std::unique_ptr<eng::Scene> make_scene() {
    return make_screen_scene<spa_screen_playarea>();
  }

  spa_screen_playarea();

  bool build() override;
  void back_key(int key_code) override;
  void TOOL_PANEL(float unused);

  bool touch_down(const eng::Touch& touch) override;
  void touch_move(const eng::Touch& touch) override;
  void touch_up(const eng::Touch& touch) override;

  // One-shot callbacks (the argument is the elapsed time, ignored).
  void settouchenable_true(float elapsed);
  void tool_7_complitions(float elapsed);
  void cucumber_method(float elapsed);
  void cucumber_method2(float elapsed);
  void powder_change_var(float elapsed);
  void finel_change_var(float elapsed);

  // The spa's star burst.
  void complition_particle();

  // ---- members, in the game's order; sprites and particle systems are owned by the tree -------
  eng::Sprite* more_button = nullptr;
  eng::Sprite* video_button = nullptr;
  eng::Sprite* background = nullptr;
  eng::Sprite* level_button = nullptr;
  eng::ParticleSystem* cheer_particle = nullptr;
  eng::Sprite* face = nullptr;
  eng::Sprite* eye_white = nullptr;
  eng::Sprite* lips = nullptr;
  eng::Sprite* head_towel = nullptr;
  eng::Sprite* closed_eyes = nullptr;
  eng::Sprite* eye_balls = nullptr;
  eng::Sprite* eyebrows = nullptr;
  eng::Sprite* dirt_mask = nullptr;
  eng::Sprite* swelling_left = nullptr;
  eng::Sprite* swelling_right = nullptr;
  eng::Sprite* pimples[7] = {};  // entries 1..6
  int panel_page = 0;
  eng::Sprite* next_button = nullptr;
  eng::Sprite* back_button = nullptr;
  eng::Sprite* tool_panel = nullptr;
  eng::Sprite* panel_strip = nullptr;
  eng::Sprite* soap_button = nullptr;
  eng::Sprite* soap_tool = nullptr;
  eng::Sprite* bubbles[12] = {};  // entries 1..11
  int work_sound_state = 0;
  eng::Sprite* shower1_button = nullptr;
  eng::Sprite* shower1_tool = nullptr;
  eng::Sprite* drops[11] = {};  // entries 1..10
  eng::Sprite* shower1_tip = nullptr;
  eng::ParticleSystem* shower1_particles = nullptr;
  eng::Sprite* towel1_button = nullptr;
  eng::Sprite* towel1_tool = nullptr;
  eng::Sprite* eye_cleaner_button = nullptr;
  eng::Sprite* eye_cleaner_tool = nullptr;
  eng::Sprite* eye_cleaner_tip = nullptr;
  eng::Sprite* pimple_button = nullptr;
  eng::Sprite* pimple_tool = nullptr;
  eng::Sprite* pimple_tip = nullptr;
  eng::Sprite* plucker_button = nullptr;
  eng::Sprite* plucker_tool = nullptr;
  eng::Sprite* plucker_tip = nullptr;
  eng::Sprite* hairs[11] = {};  // entries 1..10
  eng::ParticleSystem* pluck_particles = nullptr;
  eng::Sprite* steamer_button = nullptr;
  eng::Sprite* steamer_tool = nullptr;
  eng::ParticleSystem* steam_particles = nullptr;
  eng::Sprite* cucumber_button = nullptr;
  eng::Sprite* cucumber_left_tool = nullptr;
  eng::Sprite* cucumber_right_tool = nullptr;
  eng::Sprite* cucumber_left_on_eye = nullptr;
  eng::Sprite* cucumber_right_on_eye = nullptr;
  eng::Sprite* toner_button = nullptr;
  eng::Sprite* toner_hand = nullptr;
  eng::Sprite* toner_mask = nullptr;
  eng::Sprite* toner_tip = nullptr;
  eng::Sprite* shower2_button = nullptr;
  eng::Sprite* shower2_tool = nullptr;
  eng::Sprite* shower2_tip = nullptr;
  eng::Sprite* towel2_button = nullptr;
  eng::Sprite* towel2_tool = nullptr;
  eng::Sprite* steam_target = nullptr;
  eng::ParticleSystem* shower2_particles = nullptr;
  eng::Sprite* lotion_button = nullptr;
  eng::Sprite* lotion_hand = nullptr;
  eng::Sprite* lotion_mask = nullptr;
  eng::Sprite* lotion_tip = nullptr;
  eng::Sprite* shower3_button = nullptr;
  eng::Sprite* shower3_tool = nullptr;
  eng::Sprite* shower3_tip = nullptr;
  eng::Sprite* towel3_button = nullptr;
  eng::Sprite* towel3_tool = nullptr;
  eng::ParticleSystem* shower3_particles = nullptr;
  eng::Sprite* green_brush_button = nullptr;
  eng::Sprite* green_brush_tool = nullptr;
  eng::Sprite* green_mask = nullptr;
  eng::Sprite* green_brush_tip = nullptr;
  eng::Sprite* shower4_button = nullptr;
  eng::Sprite* shower4_tool = nullptr;
  eng::Sprite* shower4_tip = nullptr;
  eng::Sprite* towel4_button = nullptr;
  eng::Sprite* towel4_tool = nullptr;
  eng::ParticleSystem* shower4_particles = nullptr;
  eng::Sprite* powder_button = nullptr;
  eng::Sprite* powder_tool = nullptr;
  eng::Sprite* final_brush_button = nullptr;
  eng::Sprite* final_brush_tool = nullptr;
  eng::ParticleSystem* shine_particles = nullptr;
  eng::ColorLayer* tool_tray = nullptr;
  int stage = 0;
  int active_tool = 0;
  float lock_delay = 0;

  // ---- shared by the screen's files -----------------------------------------------------------
  // Behaviour of one tool while it is dragged: `point` is the finger in the screen's space.
  using ToolMove = void (spa_screen_playarea::*)(int stage, eng::Vec2 point);

  // Scale of a bubble or drop when fully shown.
  float full_size() const { return (scale_x + scale_y) / 2; }
  // Parking spot (X, -2000), far below the screen.
  eng::Vec2 parking(float x) const { return design(x, -2000); }
  // A tray button's home (its place on the tray) by stage.
  eng::Vec2 home_of(int stage) const;
  void send_home(int stage);
  // Where a tool's tip goes when the tool is put away: to the tool's parking spot, 200 points
  // below the parked tool (the cream tools' put-down), or nowhere (the eye cleaner's finish).
  enum class TipGoes { with_tool, below_tool, stays };
  // Puts the stage's tool away: the tool, its tip and its follower to their parking spots, its
  // button home on the tray.
  void park_tool(int stage, TipGoes tip = TipGoes::with_tool);
  // Touch lock for `seconds`, lifted by `settouchenable_true`.
  void lock_touches(float seconds);
  // The pulse that marks the button to press next.
  static void cue(eng::Node* button);
  // Starts the held tool's looping sound once per pick-up.
  void start_work_sound(const char* file, bool stop_all_first);
  // A tool's task is complete during the drag: put it away, celebrate, lock.
  void finish_tool(int stage);
  // Arms the one-shot callback that ends the stage (a pending one is neither postponed nor
  // repeated).
  void end_stage_later(int stage);
  // The ending of a stage armed at its pick-up, when it falls due (powder, final brush).
  void end_timed_stage(int stage);

  // Drag behaviours (tools.cpp, tools_finishing.cpp).
  void soap_move(int stage, eng::Vec2 point);
  void first_shower_move(int stage, eng::Vec2 point);
  void towel_move(int stage, eng::Vec2 point);
  void eye_cleaner_move(int stage, eng::Vec2 point);
  void pimple_move(int stage, eng::Vec2 point);
  void plucker_move(int stage, eng::Vec2 point);
  void steamer_move(int stage, eng::Vec2 point);
  void cucumber_move(int stage, eng::Vec2 point);
  void cream_move(int stage, eng::Vec2 point);
  void rinse_move(int stage, eng::Vec2 point);
  void shine_move(int stage, eng::Vec2 point);

 private:
  void build_face_and_tools();
  void build_screen_buttons();
  void screen_button_tests(const eng::Touch& touch);
  void turn_page(int direction);
  void pick_up(const eng::Touch& touch);
  void settle(int stage);
};

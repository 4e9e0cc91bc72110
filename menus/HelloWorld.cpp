// The main menu.
#include "menus/HelloWorld.h"

#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"

namespace {

// The five small buttons along the bottom, in the order they are added; each pulses.
struct ButtonRow {
  eng::Sprite* HelloWorld::*member;
  const char* name;
  const char* file;
  eng::Vec2 at;
};

constexpr ButtonRow kButtons[] = {
    {&HelloWorld::more_button, "more_button", "More_Button.png", {378, 360}},
    {&HelloWorld::rate_button, "rate_button", "Rate_Us_Button.png", {535, 360}},
    {&HelloWorld::video_button, "video_button", "video_button.png", {700, 360}},
    {&HelloWorld::share_button, "share_button", "Share_Button.png", {630, 200.518173f}},
    {&HelloWorld::help_button, "help_button", "help_btn.png", {430, 196.518173f}},
};

}  // namespace

bool HelloWorld::build() {
  if (!begin_build()) return false;
  eng::engine().log("chartboost main");

  background = add(design_sprite("Main_Screen_Bg.png", {384, 512}), "background");
  snow = add(design_particles("snow.plist", {384, 1100}), "snow");

  title = add(design_sprite("Glamberly_Title.png", {475.848755f, 888.381714f}), "title");
  title->run_action(
      eng::repeat_forever(eng::sequence(eng::rotate_to(0.8f, 5), eng::rotate_to(0.8f, -5))));

  character = add(design_sprite("Character.png", {186.324265f, 475.060669f}), "character");

  play_button = add(design_sprite("Play_Button.png", {484.850372f, 520.990173f}), "play_button");
  play_button->run_action(eng::repeat_forever(eng::rotate_by(4.0f, 360)));

  for (const ButtonRow& row : kButtons) {
    eng::Sprite* button = add(design_sprite(row.file, row.at), row.name);
    button->run_action(pulse(0.7f, 0.9f, 1.0f));
    this->*row.member = button;
  }

  finish_build();
  return true;
}

// Independent tests in a fixed order: a tap inside two boxes triggers both. Play and help take
// no lock; their scene change waits for the next frame, after the remaining tests have run.
bool HelloWorld::touch_down(const eng::Touch& touch) {
  eng::Engine& e = eng::engine();
  if (hit(play_button, touch)) go_to_mode_select("play_btn.mp3");
  if (hit(more_button, touch)) press_more();
  if (hit(rate_button, touch)) {
    e.play_effect("Button_touch.mp3");
    AdmobHelper::rateUs();
  }
  if (hit(share_button, touch)) {
    e.play_effect("Button_touch.mp3");
    AdmobHelper::shareApp();
  }
  if (hit(video_button, touch)) press_video(Lifter::own);
  if (hit(help_button, touch)) go_to_description("done.mp3");
  if (hit(title, touch)) {
    lock_input(1.2f);
    title->run_action(eng::rotate_by(1.0f, 360));  // an extra turn on top of the swing
  }
  if (hit(character, touch)) {
    e.play_effect("welcome.mp3");
    lock_input(1.2f);
    character->run_action(eng::sequence(eng::scale_to(0.4f, 1.1f), eng::scale_to(0.5f, 1.0f)));
  }
  return true;
}

// The main menu stays on screen: the host shows its exit dialog.
void HelloWorld::back_key(int key_code) {
  if (!back_pressed(key_code)) return;
  AdmobHelper::exitDialog();
}

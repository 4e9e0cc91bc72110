// The main menu.
#include "menus/HelloWorld.h"

#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"

namespace {

using Self = HelloWorld;

// clang-format off
constexpr SpriteDef<Self> kBackground = {.member = MEMBER(background), .file = "Main_Screen_Bg.png", .at = {384, 512}};

// The title, the girl and the Play button, in the order they are added.
constexpr SpriteDef<Self> kScene[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(title),       .file = "Glamberly_Title.png", .at = {475.848755f, 888.381714f}},
    {.member = MEMBER(character),   .file = "Character.png",       .at = {186.324265f, 475.060669f}},
    {.member = MEMBER(play_button), .file = "Play_Button.png",     .at = {484.850372f, 520.990173f}},
};

// The five small buttons along the bottom, in the order they are added; each pulses.
constexpr SpriteDef<Self> kButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(more_button),  .file = "More_Button.png",    .at = {378, 360}},
    {.member = MEMBER(rate_button),  .file = "Rate_Us_Button.png", .at = {535, 360}},
    {.member = MEMBER(video_button), .file = "video_button.png",   .at = {700, 360}},
    {.member = MEMBER(share_button), .file = "Share_Button.png",   .at = {630, 200.518173f}},
    {.member = MEMBER(help_button),  .file = "help_btn.png",       .at = {430, 196.518173f}},
};
// clang-format on

constexpr ParticlesDef<Self> kSnow = {
    .member = MEMBER(snow), .file = "snow.plist", .at = {384, 1100}};

}  // namespace

bool HelloWorld::build() {
  if (!begin_build()) return false;
  eng::engine().log("chartboost main");

  // The snow falls in front of the backdrop and behind everything else.
  place(kBackground);
  place(kSnow);
  place_all(kScene);

  title->run_action(
      eng::repeat_forever(eng::sequence(eng::rotate_to(0.8f, 5), eng::rotate_to(0.8f, -5))));
  play_button->run_action(eng::repeat_forever(eng::rotate_by(4.0f, 360)));

  for (const SpriteDef<Self>& def : kButtons) place(def)->run_action(pulse(0.7f, 0.9f, 1.0f));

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

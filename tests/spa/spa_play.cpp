// Playing the spa screen as a child does.
#include "tests/spa/spa_play.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "spa/stages.h"

namespace spa_play {

int page_of(int stage) {
  if (stage >= 19) return 6;
  return (stage - 1) / 3;
}

Spa::Spa(Arrive arrive, std::uint32_t seed)
    : play::Game([seed] {
        play::GameOptions o;
        o.seed = seed;
        return o;
      }()) {
  if (arrive == Arrive::directly) {
    reopen();
    return;
  }
  tap("play_button");
  wait(1.0);
  tap("spa_button");
  wait(2.1);
  EXPECT_EQ(screen(), "spa_screen_playarea");
}

void Spa::reopen() {
  engine().loop().switch_to(spa_screen_playarea::make_scene());
  frames(1);
}

spa_screen_playarea& Spa::s() const {
  auto* spa = screen_as<spa_screen_playarea>();
  if (!spa) {
    ADD_FAILURE() << "the spa screen is not running (" << screen() << ")";
    std::abort();
  }
  return *spa;
}

eng::Vec2 Spa::world(eng::Vec2 in_screen) const { return s().to_world().apply(in_screen); }

eng::Vec2 Spa::finger_on(const eng::Node* target, eng::Vec2 offset) const {
  return world(target->bounding_box().center() - offset);
}

void Spa::wait_for_input() {
  for (int i = 0; i < 180 && !engine().events().enabled(); ++i) frames(1);
}

void Spa::pick(int stage) {
  wait_for_input();
  finger_ = centre(spa::kit(stage).button.name);
  EXPECT_TRUE(finger_.x > 0 && finger_.x < 768) << "stage " << stage << "'s button is off-screen";
  driver().down(finger_);
}

void Spa::down(eng::Vec2 world) {
  finger_ = world;
  driver().down(world);
}

void Spa::move(eng::Vec2 world) {
  finger_ = world;
  driver().move(world);
}

void Spa::lift() { driver().up(finger_); }

void Spa::settle() {
  wait(1.1);
  tap(kNowhere);
}

void Spa::next_page() {
  wait_for_input();
  tap("next_button");
  wait(1.1);
}

void Spa::previous_page() {
  wait_for_input();
  tap("back_button");
  wait(1.1);
}

void Spa::play_stage() {
  spa_screen_playarea& spa = s();
  const int stage = spa.stage;
  auto in_hand = [&] { return spa.active_tool == stage && spa.stage == stage; };
  pick(stage);
  switch (stage) {
    case 1:  // soap: the dirt rubbed away, every bubble grown, one more move finds them full
      for (int i = 0; i < 51; ++i)
        move(finger_on(spa.dirt_mask) + eng::Vec2{i % 2 ? 3.0f : -3.0f, 0});
      for (int i = 1; i <= 11; ++i) move(finger_on(spa.bubbles[i]));
      wait(0.6);
      move(finger_on(spa.dirt_mask));
      break;
    case 2:  // the shower bursts every bubble under its tip
      for (int i = 1; i <= 11; ++i) move(finger_on(spa.bubbles[i], kFirstShowerTip));
      wait(0.3);
      move(finger_on(spa.face, kFirstShowerTip));
      break;
    case 3:
    case 12:
    case 15:
    case 18:  // a towel wipes every drop
      for (int i = 1; i <= 10; ++i) move(finger_on(spa.drops[i]));
      wait(0.6);
      move(finger_on(spa.face));
      break;
    case 4:  // the eye cleaner: left eye, then right eye
      move(finger_on(spa.swelling_left, kEyeCleanerTip));
      wait(1.1);
      move(finger_on(spa.swelling_right, kEyeCleanerTip));
      wait(1.1);
      move(finger_on(spa.face, kEyeCleanerTip));
      break;
    case 5:  // one pimple a move
      for (int i = 1; i <= 6; ++i) move(finger_on(spa.pimples[i], kPimpleTip));
      wait(1.1);
      move(finger_on(spa.face, kPimpleTip));
      break;
    case 6:  // every stray hair plucked
      for (int i = 1; i <= 10 && in_hand(); ++i) move(finger_on(spa.hairs[i], kPluckerTip));
      break;
    case 7:  // the steamer held over its target until the test 2 s after the first move
      for (int i = 0; i < 3; ++i) move(finger_on(spa.steam_target));
      wait(2.1);
      break;
    case 8:
    case 9: {  // a slice laid on its eye; the stage moves on 1 s (left) or 2 s (right) later
      eng::Sprite* eye = stage == 8 ? spa.cucumber_left_on_eye : spa.cucumber_right_on_eye;
      move(finger_on(eye));
      lift();
      wait(stage == 8 ? 1.1 : 2.1);
      return;
    }
    case 10:
    case 13:
    case 16: {  // a cream rubbed in until its mask is full
      eng::Sprite* mask = this->s().*spa::kit(stage).target;
      for (int i = 0; i < 200 && in_hand(); ++i)
        move(finger_on(mask) + eng::Vec2{i % 2 ? 3.0f : -3.0f, 0});
      break;
    }
    case 11:
    case 14:  // the shower's water on the drops rinses the mask off
      for (int i = 0; i < 400 && in_hand(); ++i) move(finger_on(spa.drops[i % 10 + 1], kRinseTip));
      break;
    case 17:  // the green mask fades only where the water falls on it
      for (int i = 0; i < 200 && in_hand(); ++i)
        move(finger_on(spa.green_mask, kRinseTip) + eng::Vec2{i % 2 ? 3.0f : -3.0f, 0});
      break;
    case 19:
    case 20:  // powder or brush the face; the stage ends 5 s after the pick-up
      move(finger_on(spa.face));
      lift();
      wait(5.1);
      return;
    default:
      ADD_FAILURE() << "no tool at stage " << stage;
      return;
  }
  lift();
}

void Spa::show_page_of(int stage) {
  while (s().panel_page < page_of(stage)) next_page();
  while (s().panel_page > page_of(stage)) previous_page();
}

void Spa::play_to(int target) {
  while (stage() < target) {
    const int before = stage();
    show_page_of(before);
    play_stage();
    // Straight after a page's last job the arrow pulses: the child turns the tray first.
    if (before % 3 == 0 && before <= 18) show_page_of(before + 1);
    if (stage() == before) settle();
    if (stage() == before) {
      ADD_FAILURE() << "stage " << before << " did not move on";
      return;
    }
  }
}

}  // namespace spa_play

// Playing the spa screen as a child does.
#include "tests/spa/spa_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include "spa/stages.h"

namespace spa_play {

namespace {

using S = spa_screen_playarea;
using Nodes = std::vector<const eng::Node*>;

template <std::size_t N>
Nodes entries(eng::Sprite* const (&group)[N]) {
  return Nodes(group + 1, group + N);  // entry 0 is unused
}

// What the tools work on. A stage's own target (a cream's mask, a slice's eye) is its row's.
Nodes soap_targets(const S& s, const spa::Stage&) {
  Nodes n(51, s.dirt_mask);  // 255 of dirt, 5 a rub
  for (const eng::Node* bubble : entries(s.bubbles)) n.push_back(bubble);
  return n;
}
Nodes bubbles(const S& s, const spa::Stage&) { return entries(s.bubbles); }
Nodes drops(const S& s, const spa::Stage&) { return entries(s.drops); }
Nodes swellings(const S& s, const spa::Stage&) { return {s.swelling_left, s.swelling_right}; }
Nodes pimples(const S& s, const spa::Stage&) { return entries(s.pimples); }
Nodes hairs(const S& s, const spa::Stage&) { return entries(s.hairs); }
Nodes steam_target(const S& s, const spa::Stage&) { return {s.steam_target}; }
Nodes own_target(const S& s, const spa::Stage& row) { return {s.*row.target}; }
Nodes face(const S& s, const spa::Stage&) { return {s.face}; }

// Every drop wiped; one more move finds them gone.
constexpr StagePlay kTowel = {.targets = drops, .last = &S::face, .look = 0.6f};
// A cream rubbed in until its mask is full.
constexpr StagePlay kCream = {.targets = own_target, .moves = 200, .until_done = true, .rub = true};
// A rinse: the shower's water on the drops takes the mask off.
constexpr StagePlay kRinse = {.targets = drops, .tip = kRinseTip, .moves = 400, .until_done = true};
// A slice laid on its eye; the stage moves on 1 s (left) or 2 s (right) later.
constexpr StagePlay slice(float seconds) { return {.targets = own_target, .after_lift = seconds}; }
// The powder and the final brush: the stage ends 5 s after the pick-up.
constexpr StagePlay kShine = {.targets = face, .after_lift = 5.1f};

// clang-format off
constexpr StagePlay kStagePlays[] = {
    // soap: the dirt rubbed away, every bubble grown, one more move finds them full
    {.targets = soap_targets, .rub = true, .last = &S::dirt_mask, .look = 0.6f},
    // first shower: every bubble burst under its tip
    {.targets = bubbles, .tip = kFirstShowerTip, .last = &S::face, .look = 0.3f},
    kTowel,
    // eye cleaner: the left eye, then the right, each given time to clear
    {.targets = swellings, .tip = kEyeCleanerTip, .pause = 1.1f, .last = &S::face},
    // pimple remover: one pimple a move
    {.targets = pimples, .tip = kPimpleTip, .last = &S::face, .look = 1.1f},
    // tweezers: every stray hair plucked
    {.targets = hairs, .tip = kPluckerTip, .until_done = true},
    // steamer: held over its target until the test 2 s after the first move
    {.targets = steam_target, .moves = 3, .hold = 2.1f},
    slice(1.1f), slice(2.1f),
    kCream, kRinse, kTowel,  // toner
    kCream, kRinse, kTowel,  // lotion
    // green mask: its rinse fades it only where the water falls on it
    kCream, {.targets = own_target, .tip = kRinseTip, .moves = 200, .until_done = true, .rub = true}, kTowel,
    kShine, kShine,
};
// clang-format on
static_assert(std::size(kStagePlays) == spa::kStageCount, "a way to play every stage");

}  // namespace

const StagePlay& play_of(int stage) { return kStagePlays[stage - 1]; }

int page_of(int stage) { return spa::page_of(spa::kit(stage)); }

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
  if (stage < 1 || stage > spa::kStageCount) {
    ADD_FAILURE() << "no tool at stage " << stage;
    return;
  }
  const StagePlay& play = play_of(stage);
  auto in_hand = [&] { return spa.active_tool == stage && spa.stage == stage; };
  pick(stage);
  const std::vector<const eng::Node*> targets = play.targets(spa, spa::kit(stage));
  const int moves = play.moves > 0 ? play.moves : static_cast<int>(targets.size());
  for (int i = 0; i < moves && (!play.until_done || in_hand()); ++i) {
    const eng::Vec2 rub{play.rub ? (i % 2 ? 3.0f : -3.0f) : 0.0f, 0};
    move(finger_on(targets[i % targets.size()], play.tip) + rub);
    if (play.pause > 0) wait(play.pause);
  }
  if (play.hold > 0) wait(play.hold);
  if (play.last) {
    wait(play.look);
    move(finger_on(spa.*play.last, play.tip));
  }
  lift();
  if (play.after_lift > 0) wait(play.after_lift);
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

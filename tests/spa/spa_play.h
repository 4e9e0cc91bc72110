// Playing the spa screen as a child does: open it, put a finger on a tray button, drag the tool
// so that its working point lands on the overlays where they are drawn, lift, turn the tray.
// Shared by the spa's screen tests and its soak.
#pragma once

#include <string>
#include <vector>

#include "spa/spa_screen_playarea.h"
#include "spa/stages.h"
#include "tests/support/game_fixture.h"

namespace spa_play {

// Offsets of a tool's working point (its tip) from the finger, in the screen's points: the
// game's own, from the stage table's header.
inline constexpr eng::Vec2 kOwnBox{0, 0};
inline constexpr eng::Vec2 kFirstShowerTip = spa::kFirstShowerTip;
inline constexpr eng::Vec2 kRinseTip = spa::kRinseTip;
inline constexpr eng::Vec2 kEyeCleanerTip = spa::kEyeCleanerTip;
inline constexpr eng::Vec2 kPimpleTip = spa::kPimpleTip;
inline constexpr eng::Vec2 kPluckerTip = spa::kPluckerTip;

// A world point where no button, tool or overlay is: a tap there only settles the stage.
inline constexpr eng::Vec2 kNowhere{700, 1000};

// How a child plays each stage, one row a stage in the order of the stage table: the overlays
// the stage's tool works on, where its working point sits from the finger, and what the job asks
// of the finger. The screen tests play a stage move by move from its row; the soak's aimed steps
// draw random moves over the same targets with the same tip.
struct StagePlay {
  // The targets on the screen, given the stage's row of the stage table.
  std::vector<const eng::Node*> (*targets)(const spa_screen_playarea& s, const spa::Stage& row);
  eng::Vec2 tip = kOwnBox;
  int moves = 0;            // 0: once over each target in turn; else this many, round the targets
  bool until_done = false;  // the moves stop once the tool has done its job and left the hand
  bool rub = false;         // each move 3 points to one side, then to the other
  float pause = 0;          // after each move, seconds (the eye cleaner: an eye clears)
  float hold = 0;           // the finger held still after the moves (the steamer's test)
  // Then, `look` seconds later, one more move over `last` finds the job done.
  eng::Sprite* spa_screen_playarea::*last = nullptr;
  float look = 0;
  float after_lift = 0;  // the stage's time left to run once the tool is let go of
};
const StagePlay& play_of(int stage);

// The tray page that holds a stage's button.
int page_of(int stage);

class Spa : public play::Game {
 public:
  // Launches the game and opens the spa screen: through the main menu and the mode select as a
  // child does, or directly (faster, for tests that start on the spa screen anyway).
  enum class Arrive { through_menus, directly };
  explicit Spa(Arrive arrive = Arrive::directly, std::uint32_t seed = 1);

  // Opens a fresh spa screen in place of whatever is running.
  void reopen();

  spa_screen_playarea& s() const;
  int stage() const { return s().stage; }

  // The world point of a point in the screen's own space (the tall layout squeezes it).
  eng::Vec2 world(eng::Vec2 in_screen) const;
  // Where the finger goes so that a tool whose working point sits `offset` from the finger
  // lands on the centre of `target` as it is drawn.
  eng::Vec2 finger_on(const eng::Node* target, eng::Vec2 offset = kOwnBox) const;

  // Waits (at most 3 s) until a touch lock has lifted, as a child tapping until it reacts.
  void wait_for_input();
  // Finger down on the tray button of `stage` (the pick-up), once input is on.
  void pick(int stage);
  using play::Game::down;
  void down(eng::Vec2 world);
  void move(eng::Vec2 world);
  void lift();  // the finger up where it last was
  // Waits out a touch lock and taps where nothing is: the tap's lift settles the stage.
  void settle();
  void next_page();
  void previous_page();
  // Turns the tray to the page that holds the stage's button.
  void show_page_of(int stage);

  // Plays the current stage from its pick-up until its tool has done its job (or its callback
  // has run), as its row says; the finger is lifted at the end, which the touch lock may
  // swallow.
  void play_stage();
  // Plays on, turning the tray when the next tool is on the next page, until `stage` is reached.
  // Page turns come straight after a page's last job, before the lift is settled, as a child
  // who follows the pulsing arrow does.
  void play_to(int stage);

 private:
  eng::Vec2 finger_{};
};

}  // namespace spa_play

// The wait for files still on their way, and its mark on the screen.
#include "app/arrival_wait.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

// The main menu's own picture: its files are the first to arrive, so the mark is always there.
constexpr const char* kMarkPicture = "particle_snowflake.png";
constexpr float kMarkScale = 2;
constexpr float kMarkInset = 56;  // design points from the bottom right corner
constexpr float kTurnSeconds = 1.5f;
constexpr int kMarkZ = 1000;  // above everything a screen draws

bool all_arrived(const std::vector<std::string>& files) {
  eng::Files& f = eng::engine().files();
  return std::all_of(files.begin(), files.end(),
                     [&f](const std::string& n) { return f.arrived(n); });
}

// The turning snowflake. It holds the touch lock while it waits, takes it again when the running
// screen's own timer lifts it, and gives it back just before the move.
class ArrivalMark : public eng::Sprite {
 public:
  ArrivalMark(std::vector<std::string> needed, std::function<void()> then)
      : eng::Sprite(kMarkPicture) {
    replace(std::move(needed), std::move(then));
    set_wants_update(true);
    run_action(eng::repeat_forever(eng::rotate_by(kTurnSeconds, 360)));
  }
  ~ArrivalMark() override {
    if (waiting == this) waiting = nullptr;
  }

  void replace(std::vector<std::string> needed, std::function<void()> then) {
    needed_ = std::move(needed);
    then_ = std::move(then);
  }

  void update(float) override {
    eng::EventDispatcher& events = eng::engine().events();
    if (!all_arrived(needed_)) {
      if (events.enabled()) {
        events.set_enabled(false);
        took_lock_ = true;
      }
      return;
    }
    if (took_lock_) events.set_enabled(true);
    waiting = nullptr;
    remove_from_parent();  // deferred: the mark lives to the end of this frame
    then_();
  }

  static ArrivalMark* waiting;

 private:
  std::vector<std::string> needed_;
  std::function<void()> then_;
  bool took_lock_ = false;
};

ArrivalMark* ArrivalMark::waiting = nullptr;

}  // namespace

void after_arrival(std::vector<std::string> needed, std::function<void()> then) {
  if (ArrivalMark::waiting) {
    ArrivalMark::waiting->replace(std::move(needed), std::move(then));
    return;
  }
  eng::Scene* running = eng::engine().loop().running_scene();
  if (all_arrived(needed) || !running) {
    then();
    return;
  }
  auto mark = std::make_unique<ArrivalMark>(std::move(needed), std::move(then));
  const eng::Size visible = eng::engine().loop().visible_size();
  mark->set_position(visible.width - kMarkInset, kMarkInset);
  mark->set_scale(kMarkScale);
  mark->set_name("arrival_wait");
  ArrivalMark::waiting = running->add_child(std::move(mark), kMarkZ);
}

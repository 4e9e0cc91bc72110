// Benchmarks of the activity screens at their busiest moments, each a window of frames played
// as a child plays them and timed frame by frame (update, then the frame's vertex batches):
// - spa_drag/TOOL: a tool of each kind dragged over the face, from its pick-up until its job is
//   done or 90 moves have passed;
// - spa_finished: the two seconds after the last stage, every star burst of the treatment left
//   on the screen;
// - makeup_apply: the lipstick's application, from the tap on the waiting applier through the
//   sweep, the change and its cheer, until the lock has lifted (3.5 s);
// - dressup_panel_slide: a category opened (the side panel and sixty item buttons slide) and
//   its second page brought in;
// - dressup_after_cheers: two seconds of frames after thirty item picks, each with its cheer
//   left on the screen.
// The screens' build costs are in screens_bench.cpp (build_cold/S, build_warm/S).
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "dressup/Dressup_playarea.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/particles.h"
#include "makeup/makeover_screen_playarea.h"
#include "spa/spa_screen_playarea.h"
#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace bench {

namespace {

using spa_play::Spa;

// Times one frame's update (`step`, which runs exactly one frame) and then the frame's batches.
struct FramePair {
  FrameWindow update;
  FrameWindow draw;
  eng::DrawList list;

  template <class F>
  void run(play::Game& game, F&& step) {
    update.time(step);
    draw.time([&] { game.engine().loop().build_draw_list(list); });
  }
  void frames(play::Game& game, int n) {
    for (int i = 0; i < n; ++i) run(game, [&] { game.frames(1); });
  }
};

// Particle systems on the screen and the particles alive in them.
void particle_counters(benchmark::State& state, const eng::Node& screen) {
  int systems = 0, live = 0;
  for (const auto& child : screen.children()) {
    if (const auto* p = dynamic_cast<const eng::ParticleSystem*>(child.get())) {
      ++systems;
      live += p->live_particles();
    }
  }
  state.counters["particle_systems"] = systems;
  state.counters["live_particles"] = live;
}

// Runs `play` once per iteration (each on a fresh game it sets up itself) and reports the
// update windows as the time, the draw windows as the `draw_list_us` counter.
template <class Play>
void windowed(benchmark::State& state, Play&& play) {
  WindowReport report;
  double draw_total = 0, draw_worst = 0;
  for (auto _ : state) {
    FramePair pair;
    play(state, pair);
    report.add(state, pair.update);
    draw_total += pair.draw.mean();
    if (pair.draw.worst() > draw_worst) draw_worst = pair.draw.worst();
  }
  report.finish(state);
  state.counters["draw_list_us"] = draw_total * 1e6 / static_cast<double>(state.iterations());
  state.counters["draw_worst_ms"] = draw_worst * 1e3;
}

// ---- spa ------------------------------------------------------------------------------------

struct ToolDrag {
  const char* tool;
  int stage;  // the first stage that uses this kind of drag
};

constexpr ToolDrag kToolDrags[] = {
    {"soap", 1},   {"first_shower", 2}, {"towel", 3},   {"eye_cleaner", 4},
    {"pimple", 5}, {"plucker", 6},      {"steamer", 7}, {"cucumber", 8},
    {"cream", 10}, {"rinse", 11},       {"powder", 19},
};

// The finger points a child works through with the tool of `stage`: its working point on each
// thing the tool acts on, in turn.
std::vector<eng::Vec2> work_points(Spa& game, int stage) {
  spa_screen_playarea& s = game.s();
  std::vector<eng::Vec2> points;
  auto each = [&](eng::Sprite* const* group, int first, int last, eng::Vec2 tip) {
    for (int i = first; i <= last; ++i) points.push_back(game.finger_on(group[i], tip));
  };
  switch (stage) {
    case 1:
      each(s.bubbles, 1, 11, spa_play::kOwnBox);
      break;
    case 2:
      each(s.bubbles, 1, 11, spa_play::kFirstShowerTip);
      break;
    case 3:
      each(s.drops, 1, 10, spa_play::kOwnBox);
      break;
    case 4:
      points = {game.finger_on(s.swelling_left, spa_play::kEyeCleanerTip),
                game.finger_on(s.swelling_right, spa_play::kEyeCleanerTip)};
      break;
    case 5:
      each(s.pimples, 1, 6, spa_play::kPimpleTip);
      break;
    case 6:
      each(s.hairs, 1, 10, spa_play::kPluckerTip);
      break;
    case 7:
      points = {game.finger_on(s.steam_target)};
      break;
    case 8:
      points = {game.finger_on(s.cucumber_left_on_eye)};
      break;
    case 11:
      each(s.drops, 1, 10, spa_play::kRinseTip);
      break;
    default: {  // creams and the finishing tools work over their mask or the whole face
      const eng::Sprite* mask = spa::kit(stage).target ? s.*spa::kit(stage).target : s.face;
      points = {game.finger_on(mask) + eng::Vec2{-40, 0}, game.finger_on(mask) + eng::Vec2{40, 0}};
      break;
    }
  }
  return points;
}

void spa_drag(benchmark::State& state, const ToolDrag& drag) {
  constexpr int kMaxMoves = 90;
  constexpr int kMovesBetweenPoints = 5;
  windowed(state, [&](benchmark::State&, FramePair& pair) {
    Spa game(Spa::Arrive::directly, 1);
    game.play_to(drag.stage);
    game.pick(drag.stage);
    const std::vector<eng::Vec2> points = work_points(game, drag.stage);
    eng::Vec2 from = game.centre(spa::kit(drag.stage).button.name);
    auto in_hand = [&] { return game.s().active_tool == drag.stage; };
    for (int move = 0; move < kMaxMoves && in_hand();) {
      const eng::Vec2 to = points[(move / kMovesBetweenPoints) % points.size()];
      for (int i = 1; i <= kMovesBetweenPoints && move < kMaxMoves && in_hand(); ++i, ++move) {
        const float t = static_cast<float>(i) / kMovesBetweenPoints;
        const eng::Vec2 at = from + (to - from) * t;
        pair.run(game, [&] { game.move(at); });
      }
      from = to;
    }
    game.lift();
  });
}

void spa_finished(benchmark::State& state) {
  windowed(state, [&](benchmark::State& st, FramePair& pair) {
    Spa game(Spa::Arrive::directly, 1);
    game.play_to(spa_screen_playarea::kFinished);
    particle_counters(st, game.s());
    pair.frames(game, 120);
  });
}

// ---- makeup ---------------------------------------------------------------------------------

// Taps a category button, first bringing in the half of the bar it is on.
void choose_category(play::Game& game, const makeover_screen_playarea& screen,
                     const std::string& button) {
  auto design_x = [&](const std::string& name) {
    return game.node(name)->position().x / screen.scale_x;
  };
  if (design_x(button) > 768) {
    game.tap(design_x("next_button") > 768 ? "back_button" : "next_button");
    game.wait(1.0);
  }
  game.tap(button);
  game.wait(1.0);
}

void makeup_apply(benchmark::State& state) {
  windowed(state, [&](benchmark::State& st, FramePair& pair) {
    auto game = game_on(screen("makeover_screen_playarea"), 1);
    auto* makeup = game->screen_as<makeover_screen_playarea>();
    choose_category(*game, *makeup, "lipstick_button");
    game->tap("lips_items[3]");
    game->wait(1.0);  // the applier comes to the face and waits
    const eng::Vec2 applier = game->centre("lipstick_applier");
    pair.run(*game, [&] { game->driver().down(applier); });
    pair.run(*game, [&] { game->driver().up(applier); });
    pair.frames(*game, 208);
    particle_counters(st, *makeup);
  });
}

// ---- dress-up -------------------------------------------------------------------------------

void dressup_panel_slide(benchmark::State& state) {
  windowed(state, [&](benchmark::State&, FramePair& pair) {
    auto game = game_on(screen("Dressup_playarea"), 1);
    for (const char* control : {"hair_category_button", "down_button"}) {
      const eng::Vec2 at = game->centre(control);
      pair.run(*game, [&] { game->driver().down(at); });
      pair.run(*game, [&] { game->driver().up(at); });
      pair.frames(*game, 63);  // the slides and the opening's one-second lock
    }
  });
}

void dressup_after_cheers(benchmark::State& state) {
  constexpr int kPicks = 30;
  windowed(state, [&](benchmark::State& st, FramePair& pair) {
    auto game = game_on(screen("Dressup_playarea"), 1);
    game->tap("hair_category_button");
    game->wait(1.05);
    for (int pick = 0; pick < kPicks; ++pick) {
      game->tap("hair_items[" + std::to_string(pick % 5 + 1) + "]");
      game->wait(1.05);  // the cheer's lock
    }
    particle_counters(st, *game->screen_as<Dressup_playarea>());
    pair.frames(*game, 120);
  });
}

}  // namespace

void register_activity_benchmarks() {
  for (const ToolDrag& drag : kToolDrags) {
    const ToolDrag* d = &drag;
    register_windowed(
        std::string("spa_drag/") + drag.tool, [d](benchmark::State& s) { spa_drag(s, *d); }, 3);
  }
  register_windowed("spa_finished", spa_finished, 3);
  register_windowed("makeup_apply", makeup_apply, 5);
  register_windowed("dressup_panel_slide", dressup_panel_slide, 5);
  register_windowed("dressup_after_cheers", dressup_after_cheers, 3);
}

}  // namespace bench

// The spa's stage table, shared by the screen's files: for each of the twenty stages its tray
// button (image, home, scale), the tool it gives, the tip and particles that follow the tool,
// the tool's parking spots, the mask it works on and its drag behaviour.
#pragma once

#include <cstddef>

#include "spa/spa_screen_playarea.h"

namespace spa {

using SpriteMember = eng::Sprite* spa_screen_playarea::*;
using ParticleMember = eng::ParticleSystem* spa_screen_playarea::*;

// A button's place on the tray: (x · scale_x, y · scale_y), or (win_size width + x, y · scale_y)
// for the buttons of page 1, which are laid out from the window's right edge.
struct TrayPlace {
  float x;
  bool after_window;
  float y;
};

struct StageKit {
  const char* button_name;
  SpriteMember button;
  const char* button_image;
  TrayPlace home;
  float button_scale;
  SpriteMember tool;
  SpriteMember tip;         // null when the tool works with its own box
  ParticleMember follower;  // spray, steam or shine that goes with the tool; may be null
  float park_x;             // the tool's (and its tip's) parking X
  float follower_park_x;
  SpriteMember mask;  // the cream mask a cream tool raises or a shower rinses; may be null
  spa_screen_playarea::ToolMove move;
};

// Offsets of a shower's spray and of the first shower's tip from the shower head (points of the
// screen's space, not scaled).
inline constexpr eng::Vec2 kShowerSpray{-60, 60};
inline constexpr eng::Vec2 kFirstShowerTip{-65, 70};
// Where a cucumber slice goes when it leaves the hand: out of sight, in the screen's own points.
inline constexpr eng::Vec2 kSliceAway{2000, 2000};

// Stage 1..20.
const StageKit& kit(int stage);

// Rectangles that overlap or touch (a point-sized box on the edge of another still meets it).
bool meets(const eng::Rect& a, const eng::Rect& b);
inline bool meets(const eng::Node* a, const eng::Node* b) {
  return meets(a->bounding_box(), b->bounding_box());
}

// True when every entry 1..N-1 of an overlay group has exactly this scale (the task tests
// compare with ==; the engine's scale actions land exactly on their target).
template <std::size_t N>
bool all_scaled(eng::Sprite* const (&group)[N], float scale) {
  for (std::size_t i = 1; i < N; ++i)
    if (group[i]->scale_x() != scale) return false;
  return true;
}

}  // namespace spa

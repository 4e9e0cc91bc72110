// The parental gate of the desktop and browser shells. A request that would take the player out
// of the game (more games, rating, sharing) first asks a sum written in words, answered by picking
// one of four numbers: a grown-up answers it at once, a child who cannot read the words yet
// cannot. Only the right number lets the request through. The game never sees the gate: its
// trace and bridge calls are the same either way. No SDL here: both shells share it.
// Depends on: the standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sdl {

struct GateQuestion {
  std::string text;            // "Grown-ups only: what is seven plus five?"
  std::array<int, 4> choices;  // distinct, the answer among them once, in a shuffled order
  int answer = 0;
};

// The question for `seed`; any seed gives a valid question, and the same seed the same one.
GateQuestion make_gate_question(std::uint32_t seed);

// True for the host methods that must pass the gate first.
bool needs_gate(std::string_view method);

}  // namespace sdl

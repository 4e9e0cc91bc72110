// The parental gate's questions; see parental_gate.h.
#include "backends/sdl/parental_gate.h"

#include <algorithm>
#include <random>

namespace sdl {

namespace {

// The addends run from two to nine, so that no sum is a single glance at the fingers.
constexpr const char* kNumberWords[] = {"two", "three", "four",  "five",
                                        "six", "seven", "eight", "nine"};
constexpr int kLowest = 2;
constexpr int kWords = static_cast<int>(std::size(kNumberWords));

// The requests that would leave the game on a phone: a store page, the rating page, the share
// sheet. Ads and the exit dialog stay inside it.
constexpr std::string_view kGatedMethods[] = {"moreGames", "rateUs", "shareApp"};

}  // namespace

GateQuestion make_gate_question(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> word(0, kWords - 1);
  const int a = word(random);
  const int b = word(random);
  GateQuestion q;
  q.answer = a + b + 2 * kLowest;
  q.text =
      std::string("Grown-ups only: what is ") + kNumberWords[a] + " plus " + kNumberWords[b] + "?";
  // Wrong choices close to the answer, so that guessing the size of the number does not help.
  constexpr int kNear[] = {-2, -1, 1, 2, 3, -3};
  std::array<int, std::size(kNear)> near{};
  std::transform(std::begin(kNear), std::end(kNear), near.begin(),
                 [&](int d) { return q.answer + d; });
  std::shuffle(near.begin(), near.end(), random);
  q.choices = {q.answer, near[0], near[1], near[2]};
  std::shuffle(q.choices.begin(), q.choices.end(), random);
  return q;
}

bool needs_gate(std::string_view method) {
  return std::find(std::begin(kGatedMethods), std::end(kGatedMethods), method) !=
         std::end(kGatedMethods);
}

}  // namespace sdl

// Random sources: the system's entropy and a seeded generator that repeats on every machine.
#include "engine/base/random.h"

#include <random>

namespace eng {
namespace {

class SystemRandom : public RandomSource {
 public:
  std::uint32_t next_u32() override { return static_cast<std::uint32_t>(device_()); }

 private:
  std::random_device device_;
};

// The Mersenne twister's output is fixed by the C++ standard, so a seed repeats everywhere.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
  std::uint32_t next_u32() override { return static_cast<std::uint32_t>(gen_()); }

 private:
  std::mt19937 gen_;
};

}  // namespace

std::unique_ptr<RandomSource> make_system_random() { return std::make_unique<SystemRandom>(); }

std::unique_ptr<RandomSource> make_seeded_random(std::uint32_t seed) {
  return std::make_unique<SeededRandom>(seed);
}

}  // namespace eng

// Random sources: uniform unsigned 32-bit values, either from the system or from a seeded
// deterministic generator (replays and tests that must repeat exactly).
// Depends on: the standard library only.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t next_u32() = 0;
};

// The operating system's entropy source.
std::unique_ptr<RandomSource> make_system_random();
// A deterministic generator: the same seed gives the same sequence on every machine.
std::unique_ptr<RandomSource> make_seeded_random(std::uint32_t seed);

}  // namespace eng

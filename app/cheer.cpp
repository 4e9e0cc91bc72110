// The completion cheers.
#include "app/cheer.h"

#include <string>

namespace {

struct CheerRow {
  const char* log_line;
  const char* voice;
  const char* effect;
};

// Indexed by the random draw modulo 5; rows 0 and 4 share the effect and differ in the voice.
constexpr CheerRow kCheers[] = {
    // log line  voice            effect
    {"case1", "I like it.mp3", "like.plist"},
    {"case2", "nice.mp3", "Complete_Star_Blue_Particle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
    {"case4", "Fantastic!.mp3", "ExplodingRing.plist"},
    {"case5", "good.mp3", "like.plist"},
};

}  // namespace

void random_cheer(Screen& screen, eng::ParticleSystem*& member, eng::Vec2 where, int z,
                  const char* name) {
  screen.lock_input(1.0f);
  const CheerRow& row = kCheers[eng::engine().random().next_u32() % 5];
  eng::engine().log(row.log_line);
  eng::engine().play_effect(row.voice);

  auto effect = eng::ParticleSystem::create(row.effect);
  if (effect->loaded()) {
    effect->set_position(where);
    effect->set_scale(screen.scale_x, screen.scale_y);
  } else {
    effect.reset();  // already reported by the particle system; nothing is added
  }
  screen.take_over(member, std::move(effect), name, z);
}

void star_burst(Screen& screen, eng::ParticleSystem*& member, const char* name) {
  eng::engine().play_effect("Particle_sound.mp3");
  auto effect = eng::ParticleSystem::create("attrection_star.plist");
  // The height divisor is 768 here, so the burst sits at (384, 600) under the launch policy.
  effect->set_position(screen.win_size.width / 2, screen.win_size.height / 768 * 450);
  effect->set_scale(screen.scale_x, screen.scale_y);
  screen.take_over(member, std::move(effect), name, 0);
}

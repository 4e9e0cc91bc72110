// The completion cheers: the random voice-and-sparkle cheer of the makeup and dress-up screens
// and the spa's fixed star burst.
#pragma once

#include "app/screen.h"
#include "engine/scene/particles.h"

// Locks input for 1.0 s, picks one of five voice-and-effect rows at random, logs "caseN", plays
// the voice and adds the effect at `where` (a position in the screen's space, design points
// under the launch policy) at `z`; `member` ends up pointing at the new effect, named `name` for
// the replay tool. The previous effect stays on the screen, no longer referenced nor named.
// An effect file that cannot be read leaves `member` null and adds nothing; the lock still lifts.
void random_cheer(Screen& screen, eng::ParticleSystem*& member, eng::Vec2 where, int z,
                  const char* name = "cheer_particle");

// The spa's star burst: "Particle_sound.mp3" and "attrection_star.plist" at (384, 600), z 0.
void star_burst(Screen& screen, eng::ParticleSystem*& member, const char* name = "cheer_particle");

// The same, for a screen's member named after itself (MEMBER).
template <class S>
void random_cheer(S& screen, const Member<S, eng::ParticleSystem*>& member, eng::Vec2 where,
                  int z) {
  random_cheer(screen, member.of(screen), where, z, member.name);
}
template <class S>
void star_burst(S& screen, const Member<S, eng::ParticleSystem*>& member) {
  star_burst(screen, member.of(screen), member.name);
}

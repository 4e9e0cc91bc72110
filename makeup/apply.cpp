// Applying makeup: a tap on a waiting applier locks input and sweeps it along its path over the
// face; the category's completion callback, on its own delay, changes that part of the face to
// the chosen shade and cheers. The sweep and the completion are not linked: the part changes
// while the applier is still on its way out.
#include <vector>

#include "app/cheer.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

using makeup::Category;
using makeup::kCategories;
using makeup::Self;

void makeover_screen_playarea::start_application(const Category& row) {
  // Locked until the cheer of the completion lifts it again, 1.0 s after the completion.
  switch_input_off();
  this->*row.state = applying;
  std::vector<std::unique_ptr<eng::Action>> sweep;
  for (int i = 0; i < row.path.count; ++i) {
    const makeup::Waypoint& w = row.path.steps[i];
    sweep.push_back(eng::move_to(w.seconds, design(w.to)));
  }
  (this->*row.applier)->run_action(eng::sequence(std::move(sweep)));
  row.schedule_completion(*this, row.completion_delay);
}

void makeover_screen_playarea::complete_application(const Category& row) {
  this->*row.state = idle;
  eng::Sprite* part = this->*row.face_part;
  if (row.makes_opaque) part->set_opacity(255);
  part->set_texture(eng::format(row.face_image, this->*row.index));
  finel_particle(0.1f);
  show_shades();
}

// The lipstick's shade is read from last_item_index when it completes.
void makeover_screen_playarea::progresstimer_method(float) {
  complete_application(kCategories[makeup::kLipstick]);
}
void makeover_screen_playarea::eyelash_clearTexture(float) {
  complete_application(kCategories[makeup::kEyelashes]);
}
void makeover_screen_playarea::blush_clearTexture(float) {
  complete_application(kCategories[makeup::kBlush]);
}
void makeover_screen_playarea::eyeshadow_clearTexture(float) {
  complete_application(kCategories[makeup::kEyeShadow]);
}
void makeover_screen_playarea::eyebrow_clearTexture(float) {
  complete_application(kCategories[makeup::kEyebrows]);
}

void makeover_screen_playarea::finel_particle(float) {
  random_cheer(*this, MEMBER(cheer_particle), {win_size.width / 2, win_size.height / 1024 * 700},
               5);
}

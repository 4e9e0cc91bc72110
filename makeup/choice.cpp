// Choosing a shade on the makeup screen's item panel.
#include "app/ad_pacing.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

using makeup::Category;

// Records the shade, paces the full-screen ads, then either changes the eyes at once (eye colour)
// or brings the category's applier, showing the shade, next to the face to wait for a tap.
void makeover_screen_playarea::pick(const Category& row, int n) {
  this->*row.index = n;
  if (row.applier) last_item_index = n;
  ad_pacing_step();
  if (row.state) this->*row.state = ready;
  eng::engine().play_effect("Change_Sound.mp3");
  if (row.logs_pick) eng::engine().log(eng::format("eyeshadow=%d", n));

  if (!row.applier) {
    eng::Sprite* part = this->*row.face_part;
    part->set_visible(true);
    part->set_texture(eng::format(row.face_image, n));
    finel_particle(0.1f);
    return;
  }
  eng::Sprite* applier = this->*row.applier;
  applier->stop_all_actions();  // the end of an earlier sweep must not carry it off again
  applier->set_position(design(makeup::kReadyPlace));
  if (row.applier_image) applier->set_texture(eng::format(row.applier_image, this->*row.index));
}

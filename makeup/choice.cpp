// Choosing a shade on the makeup screen's item panel.
#include "app/ad_pacing.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

using makeup::Category;
using makeup::kCategories;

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
    show_shades();
    return;
  }
  eng::Sprite* applier = this->*row.applier;
  applier->stop_all_actions();  // the end of an earlier sweep must not carry it off again
  applier->set_position(design(makeup::kReadyPlace));
  if (row.applier_image) applier->set_texture(eng::format(row.applier_image, this->*row.index));
  show_shades();
}

// What the face and the appliers show, the shade each waiting or sweeping applier will put on,
// and, in the open category, every applier picture and, where a pick changes the face at once,
// every shade: a pick there shows its picture in the same frame.
void makeover_screen_playarea::show_shades() {
  std::vector<std::string> shown;
  for (const Category& row : kCategories) {
    shown.push_back((this->*row.face_part)->texture_name());
    if (row.applier) shown.push_back((this->*row.applier)->texture_name());
    if (row.state && this->*row.state != idle)
      shown.push_back(eng::format(row.face_image, this->*row.index));
    if (!(this->*row.flag)) continue;
    for (int n = 1; n <= makeup::kItemCount; ++n) {
      if (row.applier_image) shown.push_back(eng::format(row.applier_image, n));
      if (!row.applier) shown.push_back(eng::format(row.face_image, n));
    }
  }
  eng::engine().show_held(name(), std::move(shown));
}

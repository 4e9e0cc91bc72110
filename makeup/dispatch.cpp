// The makeup screen's touch handlers and Back key, and choosing a shade on the item panel.
// Every touch-down runs all of its tests in a fixed order with the touch in the layer's space;
// a hit does not stop the tests after it, and they see what an earlier test has just moved.
#include "app/ad_pacing.h"
#include "app/routes.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "makeup/categories.h"

using makeup::Category;
using makeup::kCategories;

bool makeover_screen_playarea::touch_down(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  if (hit(next_button, touch)) show_bar_half(true);
  if (hit(back_button, touch)) show_bar_half(false);
  for (const auto& row : kCategories) {
    if (hit(this->*row.button, touch)) choose_category(row);
  }
  for (int i : makeup::kApplierTestOrder) {
    const Category& row = kCategories[i];
    if (this->*row.state == ready && hit(this->*row.applier, touch)) start_application(row);
  }
  for (int i : makeup::kPickTestOrder) {
    const Category& row = kCategories[i];
    // Tested once before the items: while an applier waits, its category's items are ignored.
    if (row.state && this->*row.state != idle) continue;
    const Items& items = row.items.of(*this);
    for (int n = 1; n <= makeup::kItemCount; ++n) {
      if (hit(items[n], touch)) pick(row, n);
    }
  }
  if (hit(level_button, touch)) go_to_mode_select("done.mp3");
  return true;
}

void makeover_screen_playarea::back_key(int key_code) {
  if (back_pressed(key_code)) go_to_mode_select();
}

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

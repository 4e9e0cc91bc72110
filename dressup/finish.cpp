// Dress-up top buttons: the level button back to the mode select, and Done, which clears every
// control but the top buttons away for good, lets it snow, shows a star over the girl, asks for a
// full-screen ad and flies the level button in. More and Video are the skeleton's.
#include "app/admob_helper.h"
#include "app/routes.h"
#include "dressup/Dressup_playarea.h"
#include "dressup/categories.h"
#include "engine/actions/actions.h"

using dressup::Category;
using dressup::kCategories;
using dressup::Self;

namespace {
// The parking point is absolute (no window factors): far outside the design area.
constexpr eng::Vec2 kParking{2000, 2000};
constexpr float kLevelWaitSeconds = 2, kLevelFlySeconds = 1, kLevelSpinSeconds = 3;
}  // namespace

void Dressup_playarea::press_level() { go_to_mode_select("tap_sound.mp3"); }

namespace {
// Parks a control for good. Its slide still in flight (a category button entering, an item
// button or the panel paging) is stopped, or it would carry the control back on screen.
void park(eng::Node* node) {
  node->stop_all_actions();
  node->set_position(kParking);
}
}  // namespace

void Dressup_playarea::press_done() {
  eng::engine().log("chartboost dress");

  // It snows in from above the top edge.
  place(ParticlesDef<Self>{
      .member = MEMBER(snow_particle), .file = "snow.plist", .at = {384, 1100}, .z = 20});

  AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();

  // The star takes over the member from the last cheer.
  take_over(MEMBER(effect_particle), design_particles("attrection_star.plist", {373, 707}), 5);

  eng::engine().play_effect("pretty.mp3");

  park(level_button);
  for (const Category& c : kCategories) park(c.button.member.of(*this));
  // The way back flies in from the parking point to where Done stood, and spins once.
  level_button->run_action(eng::sequence(eng::delay(kLevelWaitSeconds),
                                         eng::move_to(kLevelFlySeconds, design(710, 960)),
                                         eng::rotate_by(kLevelSpinSeconds, 360)));
  done_button->set_position(design(7080, 890));

  park(side_panel);
  park(down_button);
  park(up_button);
  for (const Category& c : kCategories) {
    ItemButtons& items = c.items.of(*this);
    for (item_index = 1; item_index <= kItemCount; ++item_index) park(items[item_index]);
  }
}

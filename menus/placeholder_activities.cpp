// Minimal stand-ins for activity screens that are not in the build yet.
#include "menus/placeholder_activities.h"

#include "menus/level_screen.h"

bool placeholder_activity::build() {
  // A Video tap on the mode select just before the switch left input off; lift it here.
  if (!begin_build(true)) return false;
  auto bg = eng::Sprite::create(background_file_);
  bg->set_position(design(384, 512));
  bg->set_scale(scale_x, scale_y);
  background = add(std::move(bg), "background");
  finish_build();
  return true;
}

void placeholder_activity::back_key(int key_code) {
  if (!back_pressed(key_code)) return;
  go_to(level_screen::make_scene());
}

// Dress-up item choice: every item button under the finger puts its item on the girl, advances
// the shared ad counter, squashes, and cheers over the changed layer.
#include "app/ad_pacing.h"
#include "app/cheer.h"
#include "dressup/Dressup_playarea.h"
#include "dressup/categories.h"
#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"

using dressup::Category;
using dressup::kCategories;
using dressup::Self;

namespace {
constexpr float kSquashHalfSeconds = 0.2f;
constexpr float kSquashDepth = 0.5f;
constexpr int kCheerZ = 50;
}  // namespace

// Neither the open category nor the page is consulted: whatever button lies under the finger
// counts, also one still sliding, so two buttons crossing under one finger are both handled,
// in table order.
void Dressup_playarea::choose_items_under(const eng::Touch& touch) {
  for (const Category& c : kCategories) {
    const ItemButtons& items = c.items.of(*this);
    for (item_index = 1; item_index <= kItemCount; ++item_index)
      if (hit(items[item_index], touch)) wear(c, item_index);
  }
}

void Dressup_playarea::wear(const Category& category, int item) {
  eng::Sprite* layer = category.layer.member.of(*this);
  cheer_x = static_cast<std::int32_t>(layer->position().x);
  cheer_y = static_cast<std::int32_t>(layer->position().y);
  ad_pacing_step();
  eng::engine().play_effect("texture_change.mp3");

  const float full = (scale_x + scale_y) / 2;
  category.items.of(*this)[item]->run_action(
      eng::sequence(eng::scale_to(kSquashHalfSeconds, full * kSquashDepth),
                    eng::scale_to(kSquashHalfSeconds, full * category.settle_factor)));

  if (category.wearing_shows_layer) layer->set_visible(true);
  // The layer keeps the rectangle of its first picture; every picture of a category is drawn
  // at that size.
  layer->set_texture(eng::format(category.worn_pattern, item));
  finel_particle(0.1f);
  show_wearables();
}

// What the girl wears, and the items of the open category's page on the panel: a pick puts its
// item on in the same frame.
void Dressup_playarea::show_wearables() {
  std::vector<std::string> shown;
  for (const Category& c : kCategories) {
    shown.push_back(c.layer.member.of(*this)->texture_name());
    if (this->*c.flag != 1) continue;
    for (int i = 1; i <= kPageSize; ++i)
      shown.push_back(eng::format(c.worn_pattern, panel_page * kPageSize + i));
  }
  eng::engine().show_held(name(), std::move(shown));
}

void Dressup_playarea::finel_particle(float /*elapsed*/) {
  random_cheer(*this, MEMBER(effect_particle),
               {static_cast<float>(cheer_x), static_cast<float>(cheer_y)}, kCheerZ);
}

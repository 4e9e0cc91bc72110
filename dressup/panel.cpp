// Dress-up category panels: opening a category brings the side panel in with that category's
// first page of items, and the down and up buttons page between its two pages.
#include "dressup/Dressup_playarea.h"
#include "dressup/categories.h"
#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"

using dressup::Category;
using dressup::kCategories;
using dressup::kItemsAwayHeights;
using dressup::PageHeights;

namespace {

constexpr float kPanelSlideSeconds = 0.5f;  // the panel and its paging buttons
constexpr float kItemSlideSeconds = 0.8f;   // the item buttons
constexpr float kOpenLockSeconds = 1.0f;
constexpr float kSpinSeconds = 0.4f;

constexpr eng::Vec2 kPanelShown{700, 500};
constexpr float kDownShownX = 726.437134f;
constexpr float kDownShownYAfterUp = 171.559189f;  // the up button always returns it here
constexpr eng::Vec2 kDownHidden{1500, 170};
constexpr eng::Vec2 kUpShown{716, 839.46051f};
constexpr eng::Vec2 kUpHidden{1500, 820};
constexpr float kOnPanelX = 715, kOffPanelX = 1500;

}  // namespace

void Dressup_playarea::open_category(const Category& category) {
  for (const Category& c : kCategories) this->*c.flag = (&c == &category) ? 1 : 0;
  lock_input(kOpenLockSeconds);
  eng::engine().play_effect("tap_sound.mp3");
  category.button.member.of(*this)->run_action(eng::rotate_by(kSpinSeconds, 360));
  panel_page = 0;
  show_wearables();

  side_panel->run_action(eng::move_to(kPanelSlideSeconds, design(kPanelShown)));
  down_button->run_action(
      eng::move_to(kPanelSlideSeconds, design(kDownShownX, category.down_button_y)));
  up_button->run_action(eng::move_to(kPanelSlideSeconds, design(kUpHidden)));

  // Items 6 to 10 of the opened category are already off the panel: every other opening sent
  // them away, and only the down button of this category brings them in.
  ItemButtons& mine = category.items.of(*this);
  for (int i = 0; i < kPageSize; ++i)
    mine[1 + i]->run_action(eng::move_to(kItemSlideSeconds, design(kOnPanelX, category.opened[i])));
  for (const Category& c : kCategories) {
    if (&c == &category) continue;
    ItemButtons& theirs = c.items.of(*this);
    for (int k = 1; k <= kItemCount; ++k)
      theirs[k]->run_action(
          eng::move_to(kItemSlideSeconds, design(kOffPanelX, kItemsAwayHeights[k - 1])));
  }
}

// The page only ever turns from the page the button belongs to. A second tap on the down button
// while it slides away (or on the up button while it does) is not a page turn: counting it would
// leave the panel on a page number from which neither button moves any item.
void Dressup_playarea::page_down() {
  if (panel_page != 0) return;
  down_button->run_action(eng::move_to(kPanelSlideSeconds, design(kDownHidden)));
  up_button->run_action(eng::move_to(kPanelSlideSeconds, design(kUpShown)));
  panel_page = 1;
  eng::engine().play_effect("tap_sound.mp3");
  slide_page(1);
  show_wearables();
}

void Dressup_playarea::page_up() {
  if (panel_page != 1) return;
  up_button->run_action(eng::move_to(kPanelSlideSeconds, design(kUpHidden)));
  down_button->run_action(
      eng::move_to(kPanelSlideSeconds, design(kDownShownX, kDownShownYAfterUp)));
  panel_page = 0;
  eng::engine().play_effect("tap_sound.mp3");
  slide_page(0);
  show_wearables();
}

// Brings the open category's items of `page` onto the panel and sends the other page away.
void Dressup_playarea::slide_page(int page) {
  for (const Category& c : kCategories) {
    if (this->*c.flag != 1) continue;  // at most one category is open
    const bool second = page == 1;
    const PageHeights& in = second ? c.down_in : c.up_in;
    const PageHeights& out = second ? c.down_out : c.up_out;
    const int first_in = second ? 1 + kPageSize : 1, first_out = second ? 1 : 1 + kPageSize;
    ItemButtons& items = c.items.of(*this);
    for (int i = 0; i < kPageSize; ++i) {
      items[first_in + i]->run_action(eng::move_to(kItemSlideSeconds, design(kOnPanelX, in[i])));
      items[first_out + i]->run_action(eng::move_to(kItemSlideSeconds, design(kOffPanelX, out[i])));
    }
  }
}

// The makeup screen's categories as one table: each row says which members a category uses, how
// its items page, what a pick does to its applier and what an application changes on the face.
// Choosing, paging and applying are each one loop over these rows.
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/geometry.h"
#include "makeup/makeover_screen_playarea.h"

namespace makeup {

using Screen = makeover_screen_playarea;
using Self = Screen;
using Items = Screen::Items;

// Item panel: the slots and counts of the screen; items park off-screen at x = 900.
inline constexpr const auto& kSlotY = Screen::kSlotY;
inline constexpr int kPageSize = Screen::kPageSize;
inline constexpr int kItemCount = Screen::kItemCount;
inline constexpr float kParkingX = 900;
inline constexpr float kJumpOutX = 7270.476562f;
inline constexpr float kSlideSeconds = 0.8f;
// Where a chosen shade brings its applier, next to the face.
inline constexpr eng::Vec2 kReadyPlace = {200, 660};

// How a page of items leaves the panel on a page change.
struct Leave {
  bool slides;  // a 0.8 s move; otherwise a jump
  float x;      // at the y of the slot it leaves
};

struct Waypoint {
  float seconds;
  eng::Vec2 to;  // design points
};

struct Path {
  const Waypoint* steps = nullptr;
  int count = 0;
};
template <std::size_t N>
constexpr Path path_of(const Waypoint (&steps)[N]) {
  return {steps, static_cast<int>(N)};
}

struct Category {
  const char* name;
  int Screen::*flag;
  eng::Sprite* Screen::*button;
  Member<Screen, Items> items;              // nodes "items[n]"
  const char* item_image;                   // printf pattern with the item number
  std::array<float, kItemCount> parking_y;  // items 1 to kItemCount, at x = kParkingX
  float column_x;                           // x of the panel column

  // Paging: the first page's items leave and the second page's arrive on page-down, the other
  // way round on page-up.
  Leave down_leave;
  bool down_arrive_slides;
  bool up_arrive_slides;
  Leave up_leave;

  // Choosing a shade. Eye colour has no applier: its pick changes the eyes at once.
  int Screen::*index;            // the category's item number (the lipstick uses last_item_index)
  int Screen::*state = nullptr;  // null without an applier
  eng::Sprite* Screen::*applier = nullptr;  // null without an applier
  const char* applier_image = nullptr;      // null: the applier keeps its picture
  bool logs_pick = false;                   // writes "eyeshadow=%d" on a pick
  bool parks_on_category_choice = false;    // a category choice sends the applier away

  // Applying: the applier's sweep, then the completion callback on its own delay (none
  // without an applier).
  Path path = {};
  float completion_delay = 0;
  void (*schedule_completion)(Screen& screen, float delay) = nullptr;
  eng::Sprite* Screen::*face_part;
  const char* face_image;     // printf pattern with *index
  bool makes_opaque = false;  // the part starts invisible and shows from its first change
};

// In the order of the category bar: eye colour, eyelashes, eye shadow, lipstick, blush, eyebrows.
enum Row { kEyeColour, kEyelashes, kEyeShadow, kLipstick, kBlush, kEyebrows, kCategoryCount };
extern const std::array<Category, kCategoryCount> kCategories;

// Touch-down tests the ready appliers, then the items, in these orders of rows.
inline constexpr std::array<int, 5> kApplierTestOrder = {kLipstick, kEyelashes, kBlush, kEyeShadow,
                                                         kEyebrows};
inline constexpr std::array<int, kCategoryCount> kPickTestOrder = {
    kEyeColour, kLipstick, kEyeShadow, kEyelashes, kBlush, kEyebrows};

}  // namespace makeup

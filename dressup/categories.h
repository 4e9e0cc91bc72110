// The six dress-up categories as one table: each row holds everything the screen's opening,
// paging and choice mechanisms need about one category (flag, button, worn layer, item
// buttons, picture patterns, scales and every height list), plus the orders the screen walks it in.
#pragma once

#include <array>
#include <cstdint>

#include "dressup/Dressup_playarea.h"

namespace dressup {

using ItemButtons = Dressup_playarea::ItemButtons;
using Heights5 = std::array<float, 5>;    // y of five item buttons, top to bottom
using Heights10 = std::array<float, 10>;  // y of items 1 to 10

struct Category {
  const char* name;  // "hair", for tests and messages
  std::int32_t Dressup_playarea::*flag;

  // The category button in the column on the left: slides from `button_start` to `button_rest`.
  eng::Sprite* Dressup_playarea::*button;
  const char* button_name;
  const char* button_image;
  eng::Vec2 button_start, button_rest;

  // The worn layer on the girl. Its position is also the cheer point of the category: a cheer
  // bursts at it, fractions dropped, after every pick.
  eng::Sprite* Dressup_playarea::*layer;
  const char* layer_name;
  const char* layer_image;  // the outfit the girl arrives in
  eng::Vec2 layer_at;
  int layer_z;
  bool layer_starts_hidden;
  const char* worn_pattern;  // picture of item k on the girl
  bool wearing_shows_layer;  // a pick makes the layer visible (the purse starts hidden)

  // The ten item buttons.
  ItemButtons Dressup_playarea::*items;
  const char* items_name;
  const char* item_pattern;  // button picture of item k
  float item_scale;
  float settle_factor;  // the squash after a pick springs back to this times the window factor

  // Heights of the item buttons (x is 715 on the panel, 1500 off it).
  Heights10 waiting;  // off the right edge, when the screen is built
  Heights5 opened;    // items 1 to 5 on the panel when the category is opened
  Heights5 down_in;   // items 6 to 10 on the panel after the down button
  Heights5 down_out;  // items 1 to 5 off the panel after the down button
  Heights5 up_in;     // items 1 to 5 on the panel after the up button
  Heights5 up_out;    // items 6 to 10 off the panel after the up button

  float down_button_y;  // where the down button shows when this category opens
};

// Rows in the order hair, dress, earrings, necklace, purse, shoes: the order in which the item
// buttons are created and hit-tested.
enum CategoryId { hair, dress, earrings, necklace, purse, shoes };
extern const std::array<Category, 6> kCategories;

// When a category opens, all ten item buttons of every other category leave to x = 1500 here.
extern const Heights10 kItemsAwayHeights;

// The other orders in which the screen walks the categories.
extern const std::array<CategoryId, 6> kWornLayerBuildOrder;  // dress, necklace, hair, ...
extern const std::array<CategoryId, 6> kButtonBuildOrder;     // the column top to bottom
extern const std::array<CategoryId, 6> kOpenCheckOrder;       // touch-down order of the buttons
extern const std::array<CategoryId, 6> kPagingOrder;          // order of the paging loop

}  // namespace dressup

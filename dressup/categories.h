// The dress-up categories as one table: each row holds everything the screen's build, opening,
// paging and choice mechanisms need about one category (flag, button, worn layer, item
// buttons, picture patterns, scales, every height list and its place in the screen's orders).
#pragma once

#include <array>
#include <cstdint>

#include "dressup/Dressup_playarea.h"

namespace dressup {

using Self = Dressup_playarea;
using ItemButtons = Dressup_playarea::ItemButtons;
using PageHeights = std::array<float, Self::kPageSize>;   // y of a page of item buttons, top down
using ItemHeights = std::array<float, Self::kItemCount>;  // y of items 1 to kItemCount

struct Category {
  const char* name;  // "hair", for tests and messages
  std::int32_t Dressup_playarea::*flag;

  // The category button in the column on the left: placed at its start, it slides to `button_rest`.
  SpriteDef<Dressup_playarea> button;
  eng::Vec2 button_rest;

  // The worn layer on the girl, as she arrives. Its position is also the cheer point of the
  // category: a cheer bursts at it, fractions dropped, after every pick.
  SpriteDef<Dressup_playarea> layer;
  const char* worn_pattern;  // picture of item k on the girl
  bool wearing_shows_layer;  // a pick makes the layer visible (the purse starts hidden)

  // The item buttons.
  Member<Dressup_playarea, ItemButtons> items;
  const char* item_pattern;  // button picture of item k
  float item_scale;
  float settle_factor;  // the squash after a pick springs back to this times the window factor

  // Heights of the item buttons (x is 715 on the panel, 1500 off it).
  ItemHeights waiting;   // off the right edge, when the screen is built
  PageHeights opened;    // the first page on the panel when the category is opened
  PageHeights down_in;   // the second page on the panel after the down button
  PageHeights down_out;  // the first page off the panel after the down button
  PageHeights up_in;     // the first page on the panel after the up button
  PageHeights up_out;    // the second page off the panel after the up button

  float down_button_y;  // where the down button shows when this category opens

  // The category's place in the orders the screen walks the categories in besides the table's
  // own (which creates and hit-tests the item buttons): 0 first.
  struct Ranks {
    int layer;   // the worn layers go on the girl in this order; with their z-orders it decides
                 // which item covers which where they overlap
    int button;  // the column is built in this order
    int open;    // touch-down tries the buttons in this order: where two sliding buttons
                 // overlap, the later one opens
  } rank;
};

// Where the item buttons wait off the right edge when the screen is built, for every category
// but the hair, whose first two start lower.
inline constexpr ItemHeights kWaitingOffRight = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480};

// One row a category, in the order hair, dress, earrings, necklace, purse, shoes: the order in
// which the item buttons are created and hit-tested.
// clang-format off
inline constexpr Category kCategories[] = {
    // name, flag; button and where it rests; worn layer and pictures; item buttons, their
    // pictures and scales; item heights; down button; ranks
    {.name = "hair", .flag = &Self::hair_selected,
     .button = {.member = MEMBER(hair_category_button), .file = "Hair_Button.png", .at = {-1500, 470}},
     .button_rest = {70, 600},
     .layer = {.member = MEMBER(hair_layer), .file = "Hair_Use_(03).png", .at = {367.027466f, 839.462158f}, .z = 6},
     .worn_pattern = "Hair_Use_(0%d).png", .wearing_shows_layer = false,
     .items = MEMBER(hair_items), .item_pattern = "Panel_hair_Button_(0%d).png", .item_scale = 1.0f, .settle_factor = 1.0f,
     .waiting  = {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},
     .opened   = {740, 650, 530, 400, 280},
     .down_in  = {740, 650, 540, 400, 280}, .down_out = {770, 605, 455, 295, 380},
     .up_in    = {740, 650, 530, 400, 280}, .up_out   = {705, 590, 483, 381, 240},
     .down_button_y = 171.559189f,
     .rank = {.layer = 2, .button = 2, .open = 0}},
    // The dress opens with its down button one point lower than every other category.
    {.name = "dress", .flag = &Self::dress_selected,
     .button = {.member = MEMBER(dress_category_button), .file = "Dress_Button.png", .at = {-1500, 850}},
     .button_rest = {70, 850},
     .layer = {.member = MEMBER(dress_layer), .file = "Dress_Use_(06).png", .at = {333.083221f, 469.070557f}, .z = 5},
     .worn_pattern = "Dress_Use_(0%d).png", .wearing_shows_layer = false,
     .items = MEMBER(dress_items), .item_pattern = "Panel_Dress_Button_(0%d).png", .item_scale = 0.8f, .settle_factor = 1.0f,
     .waiting  = kWaitingOffRight,
     .opened   = {730, 610, 495, 380, 265},
     .down_in  = {730, 610, 495, 380, 265}, .down_out = {800, 650, 524, 414, 265},
     .up_in    = {730, 610, 495, 380, 265}, .up_out   = {800, 650, 524, 390, 265},
     .down_button_y = 170.559189f,
     .rank = {.layer = 0, .button = 0, .open = 1}},
    {.name = "earrings", .flag = &Self::earring_selected,
     .button = {.member = MEMBER(earring_category_button), .file = "Earing_Button.png", .at = {-1500, 600}},
     .button_rest = {70, 725},
     .layer = {.member = MEMBER(earring_layer), .file = "Earing_Use_(01).png", .at = {377.011047f, 846.450684f}, .z = 6},
     .worn_pattern = "Earing_Use_(0%d).png", .wearing_shows_layer = true,
     .items = MEMBER(earring_items), .item_pattern = "Panel_Earing_Button_(0%d).png", .item_scale = 1.0f, .settle_factor = 1.0f,
     .waiting  = kWaitingOffRight,
     .opened   = {750, 630, 515, 415, 300},
     .down_in  = {750, 630, 515, 415, 300}, .down_out = {780, 680, 580, 480, 380},
     .up_in    = {750, 630, 515, 415, 300}, .up_out   = {280, 780, 680, 580, 480},
     .down_button_y = 171.559189f,
     .rank = {.layer = 3, .button = 1, .open = 2}},
    // The necklace buttons are numbered without the leading zero: (1) to (10).
    {.name = "necklace", .flag = &Self::necklace_selected,
     .button = {.member = MEMBER(necklace_category_button), .file = "Nacklace_Button.png", .at = {-1500, 340}},
     .button_rest = {70, 475},
     .layer = {.member = MEMBER(necklace_layer), .file = "Nacklace_Use_(02).png", .at = {376.012695f, 772.572021f}, .z = 5},
     .worn_pattern = "Nacklace_Use_(0%d).png", .wearing_shows_layer = true,
     .items = MEMBER(necklace_items), .item_pattern = "Panel_Nacklace_Button_(%d).png", .item_scale = 1.0f, .settle_factor = 1.0f,
     .waiting  = kWaitingOffRight,
     .opened   = {730, 630, 530, 420, 300},
     .down_in  = {730, 630, 530, 420, 300}, .down_out = {780, 680, 580, 480, 380},
     .up_in    = {730, 630, 530, 420, 300}, .up_out   = {780, 780, 680, 580, 480},
     .down_button_y = 171.559189f,
     .rank = {.layer = 1, .button = 3, .open = 3}},
    // The purse's first page stands higher when reached with the up button than when opened.
    {.name = "purse", .flag = &Self::purse_selected,
     .button = {.member = MEMBER(purse_category_button), .file = "Purse_Button.png", .at = {-1500, 80}},
     .button_rest = {70, 350},
     .layer = {.member = MEMBER(purse_layer), .file = "Purse_Use_10.png", .at = {366.029114f, 801.524475f}, .z = 6, .visible = false},
     .worn_pattern = "Purse_Use_%d.png", .wearing_shows_layer = true,
     .items = MEMBER(purse_items), .item_pattern = "Panel_Purse_Button_(0%d).png", .item_scale = 1.0f, .settle_factor = 1.0f,
     .waiting  = kWaitingOffRight,
     .opened   = {740, 610, 485, 365, 250},
     .down_in  = {740, 650, 540, 400, 280}, .down_out = {810, 710, 610, 510, 410},
     .up_in    = {740, 650, 540, 400, 280}, .up_out   = {810, 710, 610, 510, 410},
     .down_button_y = 171.559189f,
     .rank = {.layer = 4, .button = 4, .open = 5}},
    // The shoe buttons are drawn at 0.85 and spring back to 0.85 after a pick.
    {.name = "shoes", .flag = &Self::shoes_selected,
     .button = {.member = MEMBER(shoes_category_button), .file = "Shoes_Button.png", .at = {-1500, 80}},
     .button_rest = {70, 225},
     .layer = {.member = MEMBER(shoes_layer), .file = "Shoes_Use_5.png", .at = {315.112732f, 244.436203f}, .z = 4},
     .worn_pattern = "Shoes_Use_%d.png", .wearing_shows_layer = true,
     .items = MEMBER(shoes_items), .item_pattern = "Panel_Shoes_Button_(0%d).png", .item_scale = 0.85f, .settle_factor = 0.85f,
     .waiting  = kWaitingOffRight,
     .opened   = {740, 610, 485, 365, 250},
     .down_in  = {725, 610, 485, 365, 260}, .down_out = {760, 610, 500, 375, 250},
     .up_in    = {740, 610, 485, 365, 250}, .up_out   = {760, 610, 500, 375, 250},
     .down_button_y = 171.559189f,
     .rank = {.layer = 5, .button = 5, .open = 4}},
};
// clang-format on
inline constexpr int kCategoryCount = static_cast<int>(std::size(kCategories));

// Row numbers of the categories that the code names.
enum CategoryId { hair, dress, earrings, necklace, purse, shoes };

// When a category opens, all the item buttons of every other category leave to x = 1500 here.
inline constexpr ItemHeights kItemsAwayHeights = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

// The rows in the order of one of their ranks; a rank given twice or missing fails the build.
using Order = std::array<const Category*, kCategoryCount>;
constexpr Order order_by(int Category::Ranks::*rank) {
  Order order{};
  std::array<bool, kCategoryCount> taken{};
  for (const Category& c : kCategories) {
    const auto r = static_cast<std::size_t>(c.rank.*rank);
    if (r >= taken.size() || taken[r]) throw "every rank from 0 to the category count once";
    taken[r] = true;
    order[r] = &c;
  }
  return order;
}
inline constexpr Order kWornLayerBuildOrder = order_by(&Category::Ranks::layer);
inline constexpr Order kButtonBuildOrder = order_by(&Category::Ranks::button);
inline constexpr Order kOpenCheckOrder = order_by(&Category::Ranks::open);

}  // namespace dressup

// The dress-up category table and the orders the screen walks it in.
#include "dressup/categories.h"

namespace dressup {

#define MEMBER(m) &Dressup_playarea::m, #m

// One row a category; fields in the order of the struct (see categories.h).
// clang-format off
constexpr std::array<Category, 6> kCategories = {{
    {"hair", &Dressup_playarea::hair_selected,
     MEMBER(hair_category_button), "Hair_Button.png", {-1500, 470}, {70, 600},
     MEMBER(hair_layer), "Hair_Use_(03).png", {367.027466f, 839.462158f}, 6, false,
     "Hair_Use_(0%d).png", false,
     MEMBER(hair_items), "Panel_hair_Button_(0%d).png", 1.0f, 1.0f,
     {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},
     {740, 650, 530, 400, 280},
     {740, 650, 540, 400, 280}, {770, 605, 455, 295, 380},
     {740, 650, 530, 400, 280}, {705, 590, 483, 381, 240},
     171.559189f},
    // The dress opens with its down button one point lower than every other category.
    {"dress", &Dressup_playarea::dress_selected,
     MEMBER(dress_category_button), "Dress_Button.png", {-1500, 850}, {70, 850},
     MEMBER(dress_layer), "Dress_Use_(06).png", {333.083221f, 469.070557f}, 5, false,
     "Dress_Use_(0%d).png", false,
     MEMBER(dress_items), "Panel_Dress_Button_(0%d).png", 0.8f, 1.0f,
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     {730, 610, 495, 380, 265},
     {730, 610, 495, 380, 265}, {800, 650, 524, 414, 265},
     {730, 610, 495, 380, 265}, {800, 650, 524, 390, 265},
     170.559189f},
    {"earrings", &Dressup_playarea::earring_selected,
     MEMBER(earring_category_button), "Earing_Button.png", {-1500, 600}, {70, 725},
     MEMBER(earring_layer), "Earing_Use_(01).png", {377.011047f, 846.450684f}, 6, false,
     "Earing_Use_(0%d).png", true,
     MEMBER(earring_items), "Panel_Earing_Button_(0%d).png", 1.0f, 1.0f,
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     {750, 630, 515, 415, 300},
     {750, 630, 515, 415, 300}, {780, 680, 580, 480, 380},
     {750, 630, 515, 415, 300}, {280, 780, 680, 580, 480},
     171.559189f},
    // The necklace buttons are numbered without the leading zero: (1) to (10).
    {"necklace", &Dressup_playarea::necklace_selected,
     MEMBER(necklace_category_button), "Nacklace_Button.png", {-1500, 340}, {70, 475},
     MEMBER(necklace_layer), "Nacklace_Use_(02).png", {376.012695f, 772.572021f}, 5, false,
     "Nacklace_Use_(0%d).png", true,
     MEMBER(necklace_items), "Panel_Nacklace_Button_(%d).png", 1.0f, 1.0f,
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     {730, 630, 530, 420, 300},
     {730, 630, 530, 420, 300}, {780, 680, 580, 480, 380},
     {730, 630, 530, 420, 300}, {780, 780, 680, 580, 480},
     171.559189f},
    // The purse's first page stands higher when reached with the up button than when opened.
    {"purse", &Dressup_playarea::purse_selected,
     MEMBER(purse_category_button), "Purse_Button.png", {-1500, 80}, {70, 350},
     MEMBER(purse_layer), "Purse_Use_10.png", {366.029114f, 801.524475f}, 6, true,
     "Purse_Use_%d.png", true,
     MEMBER(purse_items), "Panel_Purse_Button_(0%d).png", 1.0f, 1.0f,
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     {740, 610, 485, 365, 250},
     {740, 650, 540, 400, 280}, {810, 710, 610, 510, 410},
     {740, 650, 540, 400, 280}, {810, 710, 610, 510, 410},
     171.559189f},
    // The shoe buttons are drawn at 0.85 and spring back to 0.85 after a pick.
    {"shoes", &Dressup_playarea::shoes_selected,
     MEMBER(shoes_category_button), "Shoes_Button.png", {-1500, 80}, {70, 225},
     MEMBER(shoes_layer), "Shoes_Use_5.png", {315.112732f, 244.436203f}, 4, false,
     "Shoes_Use_%d.png", true,
     MEMBER(shoes_items), "Panel_Shoes_Button_(0%d).png", 0.85f, 0.85f,
     {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     {740, 610, 485, 365, 250},
     {725, 610, 485, 365, 260}, {760, 610, 500, 375, 250},
     {740, 610, 485, 365, 250}, {760, 610, 500, 375, 250},
     171.559189f},
}};
// clang-format on

#undef MEMBER

constexpr Heights10 kItemsAwayHeights = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

// The worn layers go on the girl in this order; with their z-orders it decides which item
// covers which where they overlap.
constexpr std::array<CategoryId, 6> kWornLayerBuildOrder = {dress,    necklace, hair,
                                                            earrings, purse,    shoes};
constexpr std::array<CategoryId, 6> kButtonBuildOrder = {dress,    earrings, hair,
                                                         necklace, purse,    shoes};
// The shoes are tried before the purse: where two sliding buttons overlap, the later one opens.
constexpr std::array<CategoryId, 6> kOpenCheckOrder = {hair,     dress, earrings,
                                                       necklace, shoes, purse};
constexpr std::array<CategoryId, 6> kPagingOrder = {purse, hair, dress, earrings, necklace, shoes};

}  // namespace dressup

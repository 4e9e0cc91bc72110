// The makeup screen's category table: which members each category uses, how its items page,
// what a pick does to its applier and what an application changes on the face.
#include "makeup/categories.h"

namespace makeup {
namespace {

// The appliers' sweeps over the face: {seconds, design point} a step.
constexpr Waypoint kLipstickPath[] = {
    {0.5f, {350, 500}}, {0.5f, {415, 500}},  {0.5f, {415, 520}},
    {0.3f, {350, 520}}, {0.3f, {-500, 417}},  // back where it was parked at build
};
constexpr Waypoint kEyelashPath[] = {
    {0.3f, {234, 680}}, {0.3f, {275, 700}}, {0.3f, {335, 675}}, {0.3f, {430, 670}},
    {0.3f, {485, 700}}, {0.3f, {540, 687}}, {0.3f, {900, 660}},
};
constexpr Waypoint kBlushPath[] = {
    {0.3f, {226, 553}}, {0.3f, {283, 470}}, {0.3f, {294, 557}}, {0.3f, {445, 555}},
    {0.3f, {523, 570}}, {0.3f, {472, 497}}, {0.3f, {900, 400}},
};
constexpr Waypoint kEyeShadowPath[] = {
    {0.3f, {219.270157f, 582.547485f}},
    {0.3f, {284.163544f, 586.537598f}},
    {0.3f, {352.052063f, 543.609741f}},
    {0.3f, {417.943817f, 543.609741f}},
    {0.3f, {471.855286f, 584.54248f}},
    {0.3f, {538.745422f, 578.558899f}},
    {0.3f, {900, 660}},
};
constexpr Waypoint kEyebrowPath[] = {
    {0.3f, {280, 700}}, {0.3f, {305, 700}}, {0.3f, {347, 700}}, {0.3f, {412, 690}},
    {0.3f, {500, 700}}, {0.3f, {600, 700}}, {0.3f, {900, 660}},
};

// Parking heights of items 1 to kItemCount, at x = kParkingX.
constexpr std::array<float, kItemCount> kFivePlacesTwice = {
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f,
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f};
constexpr std::array<float, kItemCount> kEyeColourParking = {
    659.829468f, 567.976379f, 476.12326f,  391.186157f, 300.413666f,
    659.829468f, 476.12326f,  391.186157f, 300.413666f, 659.829468f};
constexpr std::array<float, kItemCount> kEyelashParking = {
    659.829468f, 567.976379f, 476.12326f, 391.186157f, 300.413666f,
    659.829468f, 567.976379f, 476.12326f, 567.976379f, 476.12326f};
constexpr std::array<float, kItemCount> kBrushParking = {
    626.762329f, 529.073853f, 439.165894f, 339.316162f, 626.762329f,
    529.073853f, 439.165894f, 339.316162f, 626.762329f, 529.073853f};  // four heights, repeated

constexpr float kColumnX = 727.476562f;
constexpr float kEyeShadowColumnX = 725;
constexpr Leave kSlideOut = {true, kParkingX};
constexpr Leave kJumpOut = {false, kJumpOutX};

}  // namespace

// One row a category, in the order of the category bar; one line a concern: members; item panel
// and paging; the pick; the application.
// clang-format off
constexpr std::array<Category, kCategoryCount> kCategories = {{
    // name, flag, button, items; item pictures and panel; paging; the pick; the application
    // Page-up brings eye colour 1-5 back sliding while 6-10 vanish at once.
    {.name = "eye colour", .flag = &Self::eye_ball_active, .button = &Self::eye_ball_button, .items = MEMBER(eye_ball_items),
     .item_image = "Panel_Eye_Ball_Button_%d.png", .parking_y = kEyeColourParking, .column_x = kColumnX,
     .down_leave = kSlideOut, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kJumpOut,
     .index = &Self::eye_ball_index, .logs_pick = true,
     .face_part = &Self::eye_balls, .face_image = "Eye_Ball_Use_%d.png"},
    {.name = "eyelashes", .flag = &Self::eye_lash_active, .button = &Self::eye_lash_button, .items = MEMBER(eye_lash_items),
     .item_image = "Panel_Eye_Lash_Button_%d.png", .parking_y = kEyelashParking, .column_x = kColumnX,
     .down_leave = kSlideOut, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kSlideOut,
     .index = &Self::eye_lash_index, .state = &Self::eye_lash_state, .applier = &Self::eye_lash_applier,
     .applier_image = "Eye_Lash_Applier_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kEyelashPath), .completion_delay = 1.8f, .schedule_completion = &eng::schedule_member<&Self::eyelash_clearTexture>,
     .face_part = &Self::eye_lashes, .face_image = "Eye_Lash_Use_%d.png"},
    {.name = "eye shadow", .flag = &Self::eye_shadow_active, .button = &Self::eye_shadow_button, .items = MEMBER(eye_shadow_items),
     .item_image = "Panel_Eye_Shadow_Button_%d.png", .parking_y = kEyelashParking, .column_x = kEyeShadowColumnX,
     .down_leave = {true, 930}, .down_arrive_slides = true, .up_arrive_slides = true, .up_leave = kSlideOut,
     .index = &Self::eye_shadow_index, .state = &Self::eye_shadow_state, .applier = &Self::eye_shadow_applier,
     .applier_image = "Eye_Shadow_Applier_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kEyeShadowPath), .completion_delay = 1.8f, .schedule_completion = &eng::schedule_member<&Self::eyeshadow_clearTexture>,
     .face_part = &Self::eye_shadow, .face_image = "Eye_Shadow_Use_%d.png", .makes_opaque = true},
    {.name = "lipstick", .flag = &Self::lips_active, .button = &Self::lipstick_button, .items = MEMBER(lips_items),
     .item_image = "Panel_Lips_Button_%d.png", .parking_y = kFivePlacesTwice, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::last_item_index, .state = &Self::lips_state, .applier = &Self::lipstick_applier,
     .applier_image = "Lips_Button_Use_(0%d).png", .parks_on_category_choice = true,
     .path = path_of(kLipstickPath), .completion_delay = 2.1f, .schedule_completion = &eng::schedule_member<&Self::progresstimer_method>,
     .face_part = &Self::lips, .face_image = "Lips_Use_%d.png"},
    {.name = "blush", .flag = &Self::blush_active, .button = &Self::blush_button, .items = MEMBER(blush_items),
     .item_image = "Panel_Blush_Button_%d.png", .parking_y = kBrushParking, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::blush_index, .state = &Self::blush_state, .applier = &Self::blush_brush,
     .applier_image = "Blush_Brush_Use_%d.png", .logs_pick = true, .parks_on_category_choice = true,
     .path = path_of(kBlushPath), .completion_delay = 2.0f, .schedule_completion = &eng::schedule_member<&Self::blush_clearTexture>,
     .face_part = &Self::blush, .face_image = "Blush_Use_%d.png", .makes_opaque = true},
    // The eyebrow applier keeps its picture and stays next to the face across category choices.
    {.name = "eyebrows", .flag = &Self::eyebrow_active, .button = &Self::eyebrow_button, .items = MEMBER(eyebrow_items),
     .item_image = "Panel_Eye_Brow_Button_%d.png", .parking_y = kBrushParking, .column_x = kColumnX,
     .down_leave = kJumpOut, .down_arrive_slides = false, .up_arrive_slides = false, .up_leave = kJumpOut,
     .index = &Self::eyebrow_index, .state = &Self::eyebrow_state, .applier = &Self::eyebrow_applier,
     .path = path_of(kEyebrowPath), .completion_delay = 1.8f, .schedule_completion = &eng::schedule_member<&Self::eyebrow_clearTexture>,
     .face_part = &Self::eyebrows, .face_image = "Eye_Brow_Use_%d.png"},
}};
// clang-format on

}  // namespace makeup

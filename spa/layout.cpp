// The spa screen's layout: the face and its overlays, the parked tools, the screen buttons and
// the tool tray, created in the order they are drawn (equal z draws in the order of adding).
#include <string>
#include <variant>

#include "app/cheer.h"
#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

using spa::Self;
using Sprite = SpriteDef<Self>;
using Particles = ParticlesDef<Self>;

// A group of overlays of one picture, scaled by `scale`, at the design points listed for it.
struct Group {
  enum Which { hairs, pimples, bubbles, drops } group;
  const char* file;
  float scale;
};
using Piece = std::variant<Sprite, Particles, Group>;

constexpr const char* kStar = "1471709227_Star Red.png";
// Tools and what follows them wait far below the screen, at their parking X.
constexpr float kParkY = -2000;
// The shine's first spot, far up and right.
constexpr eng::Vec2 kFarUpRight{2000.0f * 768 / 1024, 2000.0f * 1024 / 768};

// ---- the face, its overlays and the parked tools -----------------------------------------------

// clang-format off
constexpr Piece kPieces[] = {
    // a sprite (member, picture, design point, then scale, z, visible, opacity where not the
    // default), a particle system (member, file, design point, z) or an overlay group
    Sprite{.member = MEMBER(background), .file = "spa_bg.png", .at = {384, 512}},
    Sprite{.member = MEMBER(face), .file = "Character_Face.png", .at = {419.94f, 594.86f}},
    Sprite{.member = MEMBER(head_towel), .file = "Towel.png", .at = {416.95f, 627.81f}},
    Sprite{.member = MEMBER(eyebrows), .file = "Eye_Bro.png", .at = {414.95f, 602.85f}},
    Sprite{.member = MEMBER(eye_white), .file = "White_eye.png", .at = {416.95f, 592.87f}},
    Sprite{.member = MEMBER(eye_balls), .file = "Eye_Ball.png", .at = {416.94f, 591.87f}},
    Sprite{.member = MEMBER(lips), .file = "Lips.png", .at = {420.94f, 595.86f}},
    Sprite{.member = MEMBER(panel_strip), .file = "Panel_down.png", .at = {384, 0}, .scale = {1, 4}},
    Sprite{.member = MEMBER(tool_panel), .file = "Panel.png", .at = {385.00f, 225.48f}},
    Sprite{.member = MEMBER(dirt_mask), .file = "Dirty_Mask.png", .at = {393.98f, 594.86f}},
    Group{.group = Group::hairs, .file = "Hair.png", .scale = 1},
    Group{.group = Group::pimples, .file = "Pimpal.png", .scale = 1},
    Sprite{.member = MEMBER(swelling_left), .file = "eye_sujan_left.png", .at = {314.11f, 610.84f}},
    Sprite{.member = MEMBER(swelling_right), .file = "eye_sujan_right.png", .at = {466.86f, 611.84f}},
    Sprite{.member = MEMBER(closed_eyes), .file = "Close_Eyes.png", .at = {394.98f, 631.80f}, .visible = false},
    Sprite{.member = MEMBER(next_button), .file = "menu_next.png", .at = {735.42f, 380.33f}},
    Sprite{.member = MEMBER(back_button), .file = "menu_back.png", .at = {-50, 360.33f}},
    Group{.group = Group::bubbles, .file = "Bubble_Use.png", .scale = 0},
    Sprite{.member = MEMBER(soap_tool), .file = "Soap.png", .at = {154.38f, kParkY}, .z = 500},
    Group{.group = Group::drops, .file = "Water_Drop.png", .scale = 0},
    Sprite{.member = MEMBER(shower1_tip), .file = kStar, .at = {414.95f, kParkY}, .scale = both(0.6f), .visible = false},
    Particles{.member = MEMBER(shower1_particles), .file = "shower_particle.plist", .at = {414.95f, kParkY}},
    Sprite{.member = MEMBER(shower1_tool), .file = "Shower_Use.png", .at = {414.95f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(towel1_tool), .file = "Towel_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(eye_cleaner_tip), .file = kStar, .at = {665.54f, kParkY}, .scale = both(0.8f), .visible = false},
    Sprite{.member = MEMBER(eye_cleaner_tool), .file = "eye_dirt_tool_use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(pimple_tip), .file = kStar, .at = {665.54f, kParkY}, .scale = both(0.8f), .visible = false},
    Sprite{.member = MEMBER(pimple_tool), .file = "Pimple_Remover_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(plucker_tip), .file = kStar, .at = {665.54f, kParkY}, .scale = both(0.8f), .visible = false},
    Sprite{.member = MEMBER(plucker_tool), .file = "Hair_Remover_Use_01.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(steamer_tool), .file = "Steamer_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Particles{.member = MEMBER(steam_particles), .file = "steam.plist", .at = {665.54f, kParkY - 200}, .z = 501},
    Sprite{.member = MEMBER(cucumber_left_on_eye), .file = "Lemon_Use_Left.png", .at = {318.11f, 618.82f}, .visible = false},
    Sprite{.member = MEMBER(cucumber_right_on_eye), .file = "Lemon_Use_Right.png", .at = {486.83f, 611.84f}, .visible = false},
    Sprite{.member = MEMBER(cucumber_left_tool), .file = "Lemon_Use_Left.png", .at = {665.54f, kParkY}, .z = 101},
    Sprite{.member = MEMBER(cucumber_right_tool), .file = "Lemon_Use_Right.png", .at = {665.54f, kParkY}, .z = 101},
    Sprite{.member = MEMBER(toner_mask), .file = "Facial_Toner_Mask.png", .at = {388.99f, 640.79f}, .opacity = 0},
    Sprite{.member = MEMBER(toner_tip), .file = kStar, .at = {364.03f, kParkY}, .scale = both(0.8f), .visible = false},
    Sprite{.member = MEMBER(toner_hand), .file = "Hand.png", .at = {364.03f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(shower2_tip), .file = kStar, .at = {414.95f, kParkY}, .scale = both(0.6f), .visible = false},
    Particles{.member = MEMBER(shower2_particles), .file = "shower_particle.plist", .at = {414.95f, kParkY}},
    Sprite{.member = MEMBER(shower2_tool), .file = "Shower_Use.png", .at = {414.95f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(towel2_tool), .file = "Towel_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(lotion_mask), .file = "Lotion_Face_Mask.png", .at = {388.99f, 640.79f}, .opacity = 0},
    Sprite{.member = MEMBER(lotion_tip), .file = kStar, .at = {364.03f, kParkY}, .scale = both(0.8f)},
    Sprite{.member = MEMBER(lotion_hand), .file = "Hand.png", .at = {364.03f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(shower3_tip), .file = kStar, .at = {414.95f, kParkY}, .scale = both(0.6f), .visible = false},
    Particles{.member = MEMBER(shower3_particles), .file = "shower_particle.plist", .at = {414.95f, kParkY}},
    Sprite{.member = MEMBER(shower3_tool), .file = "Shower_Use.png", .at = {414.95f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(towel3_tool), .file = "Towel_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(green_mask), .file = "Green_Mask.png", .at = {394.98f, 621.82f}, .opacity = 0},
    Sprite{.member = MEMBER(green_brush_tip), .file = kStar, .at = {364.03f, kParkY}, .scale = both(0.8f)},
    Sprite{.member = MEMBER(green_brush_tool), .file = "green_Brush_use.png", .at = {364.03f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(shower4_tip), .file = kStar, .at = {414.95f, kParkY}, .scale = both(0.6f), .visible = false},
    Particles{.member = MEMBER(shower4_particles), .file = "shower_particle.plist", .at = {414.95f, kParkY}},
    Sprite{.member = MEMBER(shower4_tool), .file = "Shower_Use.png", .at = {414.95f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(towel4_tool), .file = "Towel_Use.png", .at = {665.54f, kParkY}, .z = 500},
    Sprite{.member = MEMBER(powder_tool), .file = "powder_tool_use.png", .at = {665.54f, kParkY}, .z = 500},
    Particles{.member = MEMBER(shine_particles), .file = "multicolor_shine_star copy.plist", .at = kFarUpRight},
    Sprite{.member = MEMBER(final_brush_tool), .file = "finelBrush_Use.png", .at = {665.54f, kParkY}, .z = 500},
};
// clang-format on

// Overlay positions, entry 1 first: {x, y} design points.
constexpr eng::Vec2 kHairs[] = {
    {279.17f, 687.71f}, {290.15f, 690.71f}, {303.13f, 693.70f}, {318.11f, 691.70f},
    {336.08f, 690.71f}, {429.92f, 683.72f}, {443.90f, 691.70f}, {460.87f, 692.70f},
    {476.85f, 693.70f}, {490.82f, 691.70f},
};
constexpr eng::Vec2 kPimples[] = {
    {333.08f, 512},     {322.10f, 570.90f}, {463.87f, 498.02f},
    {486.83f, 560.92f}, {398.97f, 593.87f}, {405.96f, 703.69f},
};
constexpr eng::Vec2 kBubbles[] = {
    {368.03f, 726.65f}, {443.90f, 717.66f}, {477.85f, 554.93f}, {422.94f, 493.03f},
    {348.06f, 510.00f}, {337.08f, 549.94f}, {317.11f, 712.67f}, {396.98f, 639.79f},
    {403.97f, 566.91f}, {278.17f, 624.81f}, {528.76f, 650.77f},
};
constexpr eng::Vec2 kDrops[] = {
    {488.83f, 572.90f}, {479.84f, 515.00f}, {435.91f, 466.08f}, {367.03f, 472.07f},
    {308.12f, 540.95f}, {351.05f, 565.91f}, {404.97f, 626.81f}, {326.09f, 717.66f},
    {381.00f, 712.67f}, {444.90f, 721.66f},
};

// ---- the screen buttons ----------------------------------------------------------------------

// The steam target is invisible: the steamer must be held over it.
// clang-format off
constexpr Sprite kScreenButtons[] = {
    // member, picture, design point; then scale, anchor, z, visible, opacity where not the default
    {.member = MEMBER(level_button), .file = "level_btn.png",       .at = {60, 960}, .scale = both(0.8f)},
    {.member = MEMBER(steam_target), .file = kStar,                 .at = {380, 700}, .visible = false},
    {.member = MEMBER(video_button), .file = "video_button_80.png", .at = {60, 700}, .scale = both(0.85f)},
    {.member = MEMBER(more_button),  .file = "More_Button_80.png",  .at = {60, 840}, .scale = both(0.85f)},
};
// clang-format on

// The screen buttons breathe for ever between these scales, half a second each way.
constexpr float kBreathIn = 0.75f;
constexpr float kBreathOut = 0.85f;

// Where the tray stands at build, in the screen's own points.
constexpr eng::Vec2 kTrayStart{0, 10};

// Creates a group of overlays in index order, each added before the next is made, and places
// them once the whole group exists.
template <std::size_t N>
void add_group(spa::S& screen, const Member<spa::S, eng::Sprite* [N]>& member, const Group& def,
               const eng::Vec2 (&places)[N - 1]) {
  eng::Sprite*(&group)[N] = member.of(screen);
  const std::string name = member.name;
  for (std::size_t i = 1; i < N; ++i) {
    auto sprite = eng::Sprite::create(def.file);
    sprite->set_scale(screen.scale_x * def.scale, screen.scale_y * def.scale);
    group[i] = screen.add(std::move(sprite), name + "[" + std::to_string(i) + "]");
  }
  for (std::size_t i = 1; i < N; ++i) group[i]->set_position(screen.design(places[i - 1]));
}

}  // namespace

void spa_screen_playarea::build_face_and_tools() {
  for (const Piece& piece : kPieces) {
    if (const Group* g = std::get_if<Group>(&piece)) {
      switch (g->group) {
        case Group::hairs:
          add_group(*this, MEMBER(hairs), *g, kHairs);
          break;
        case Group::pimples:
          add_group(*this, MEMBER(pimples), *g, kPimples);
          break;
        case Group::bubbles:
          add_group(*this, MEMBER(bubbles), *g, kBubbles);
          break;
        case Group::drops:
          add_group(*this, MEMBER(drops), *g, kDrops);
          break;
      }
    } else if (const Sprite* sprite = std::get_if<Sprite>(&piece)) {
      place(*sprite);
    } else {
      place(std::get<Particles>(piece));
    }
  }
}

void spa_screen_playarea::build_screen_buttons() {
  place_all(kScreenButtons);
  for (eng::Sprite* button : {level_button, video_button, more_button}) {
    button->run_action(pulse(0.5f, kBreathIn, kBreathOut));
  }
}

// ---- the tool tray ---------------------------------------------------------------------------

void spa_screen_playarea::TOOL_PANEL(float) {
  // A transparent container: its size plays no part, it only carries the buttons when it slides.
  auto tray = eng::ColorLayer::create(eng::Color4{0, 0, 0, 0});
  tray->set_content_size({(spa::kLastPage + 1) * scale_x, win_size.height / 300});
  tray->set_position(kTrayStart);
  add(MEMBER(tool_tray), std::move(tray), 100);

  for (int s = 1; s <= spa::kStageCount; ++s) {
    const spa::Stage& k = spa::kit(s);
    // One button serves the two slices.
    if (s > 1 && spa::kit(s - 1).button.pointer == k.button.pointer) continue;
    auto button = eng::Sprite::create(k.button_image);
    button->set_position(home_of(s));
    button->set_scale(scale_x * k.button_scale, scale_y * k.button_scale);
    add(k.button, std::move(button), 0, tool_tray);
  }
}

void spa_screen_playarea::complition_particle() { star_burst(*this, MEMBER(cheer_particle)); }

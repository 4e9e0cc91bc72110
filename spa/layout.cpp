// The spa screen's layout: the face and its overlays, the parked tools, the screen buttons and
// the tool tray, created in the order they are drawn (equal z draws in the order of adding).
#include <utility>

#include "app/cheer.h"
#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

using S = spa_screen_playarea;
using Self = spa_screen_playarea;

// ---- the face, its overlays and the parked tools -----------------------------------------------

enum class Kind { sprite, particles, hairs, pimples, bubbles, drops };
enum class Place {
  design,         // (x, y) in design points
  parking,        // (x, -2000): a tool waiting far below the screen
  below_steamer,  // 200 points below the parked steamer
  off_screen,     // the shine's first spot, far up and right
};

struct Piece {
  Kind kind;
  const char* name;
  eng::Sprite* S::*sprite;
  eng::ParticleSystem* S::*particles;
  const char* file;
  Place place;
  float x, y;
  float scale_x, scale_y;  // factors of the screen's scale_x, scale_y
  bool visible;
  std::uint8_t opacity;
  int z;
};

constexpr const char* kStar = "1471709227_Star Red.png";

#define SPA_SPRITE(m) Kind::sprite, #m, &S::m, nullptr
#define SPA_PARTICLES(m) Kind::particles, #m, nullptr, &S::m
#define SPA_GROUP(kind) kind, nullptr, nullptr, nullptr

// clang-format off
constexpr Piece kPieces[] = {
    // member                            file                                 place           x        y          scale        visible opacity z
    {SPA_SPRITE(background),            "spa_bg.png",                        Place::design,  384,     512,       1, 1,        true,  255, 0},
    {SPA_SPRITE(face),                  "Character_Face.png",                Place::design,  419.94f, 594.86f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(head_towel),            "Towel.png",                         Place::design,  416.95f, 627.81f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(eyebrows),              "Eye_Bro.png",                       Place::design,  414.95f, 602.85f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(eye_white),             "White_eye.png",                     Place::design,  416.95f, 592.87f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(eye_balls),             "Eye_Ball.png",                      Place::design,  416.94f, 591.87f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(lips),                  "Lips.png",                          Place::design,  420.94f, 595.86f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(panel_strip),           "Panel_down.png",                    Place::design,  384,     0,         1, 4,        true,  255, 0},
    {SPA_SPRITE(tool_panel),            "Panel.png",                         Place::design,  385.00f, 225.48f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(dirt_mask),             "Dirty_Mask.png",                    Place::design,  393.98f, 594.86f,   1, 1,        true,  255, 0},
    {SPA_GROUP(Kind::hairs),            "Hair.png",                          Place::design,  0,       0,         1, 1,        true,  255, 0},
    {SPA_GROUP(Kind::pimples),          "Pimpal.png",                        Place::design,  0,       0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(swelling_left),         "eye_sujan_left.png",                Place::design,  314.11f, 610.84f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(swelling_right),        "eye_sujan_right.png",               Place::design,  466.86f, 611.84f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(closed_eyes),           "Close_Eyes.png",                    Place::design,  394.98f, 631.80f,   1, 1,        false, 255, 0},
    {SPA_SPRITE(next_button),           "menu_next.png",                     Place::design,  735.42f, 380.33f,   1, 1,        true,  255, 0},
    {SPA_SPRITE(back_button),           "menu_back.png",                     Place::design,  -50,     360.33f,   1, 1,        true,  255, 0},
    {SPA_GROUP(Kind::bubbles),          "Bubble_Use.png",                    Place::design,  0,       0,         0, 0,        true,  255, 0},
    {SPA_SPRITE(soap_tool),             "Soap.png",                          Place::parking, 154.38f, 0,         1, 1,        true,  255, 500},
    {SPA_GROUP(Kind::drops),            "Water_Drop.png",                    Place::design,  0,       0,         0, 0,        true,  255, 0},
    {SPA_SPRITE(shower1_tip),           kStar,                               Place::parking, 414.95f, 0,         0.6f, 0.6f,  false, 255, 0},
    {SPA_PARTICLES(shower1_particles),  "shower_particle.plist",             Place::parking, 414.95f, 0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(shower1_tool),          "Shower_Use.png",                    Place::parking, 414.95f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(towel1_tool),           "Towel_Use.png",                     Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(eye_cleaner_tip),       kStar,                               Place::parking, 665.54f, 0,         0.8f, 0.8f,  false, 255, 0},
    {SPA_SPRITE(eye_cleaner_tool),      "eye_dirt_tool_use.png",             Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(pimple_tip),            kStar,                               Place::parking, 665.54f, 0,         0.8f, 0.8f,  false, 255, 0},
    {SPA_SPRITE(pimple_tool),           "Pimple_Remover_Use.png",            Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(plucker_tip),           kStar,                               Place::parking, 665.54f, 0,         0.8f, 0.8f,  false, 255, 0},
    {SPA_SPRITE(plucker_tool),          "Hair_Remover_Use_01.png",           Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(steamer_tool),          "Steamer_Use.png",                   Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_PARTICLES(steam_particles),    "steam.plist",                       Place::below_steamer, 0, 0,         1, 1,        true,  255, 501},
    {SPA_SPRITE(cucumber_left_on_eye),  "Lemon_Use_Left.png",                Place::design,  318.11f, 618.82f,   1, 1,        false, 255, 0},
    {SPA_SPRITE(cucumber_right_on_eye), "Lemon_Use_Right.png",               Place::design,  486.83f, 611.84f,   1, 1,        false, 255, 0},
    {SPA_SPRITE(cucumber_left_tool),    "Lemon_Use_Left.png",                Place::parking, 665.54f, 0,         1, 1,        true,  255, 101},
    {SPA_SPRITE(cucumber_right_tool),   "Lemon_Use_Right.png",               Place::parking, 665.54f, 0,         1, 1,        true,  255, 101},
    {SPA_SPRITE(toner_mask),            "Facial_Toner_Mask.png",             Place::design,  388.99f, 640.79f,   1, 1,        true,  0,   0},
    {SPA_SPRITE(toner_tip),             kStar,                               Place::parking, 364.03f, 0,         0.8f, 0.8f,  false, 255, 0},
    {SPA_SPRITE(toner_hand),            "Hand.png",                          Place::parking, 364.03f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(shower2_tip),           kStar,                               Place::parking, 414.95f, 0,         0.6f, 0.6f,  false, 255, 0},
    {SPA_PARTICLES(shower2_particles),  "shower_particle.plist",             Place::parking, 414.95f, 0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(shower2_tool),          "Shower_Use.png",                    Place::parking, 414.95f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(towel2_tool),           "Towel_Use.png",                     Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(lotion_mask),           "Lotion_Face_Mask.png",              Place::design,  388.99f, 640.79f,   1, 1,        true,  0,   0},
    {SPA_SPRITE(lotion_tip),            kStar,                               Place::parking, 364.03f, 0,         0.8f, 0.8f,  true,  255, 0},
    {SPA_SPRITE(lotion_hand),           "Hand.png",                          Place::parking, 364.03f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(shower3_tip),           kStar,                               Place::parking, 414.95f, 0,         0.6f, 0.6f,  false, 255, 0},
    {SPA_PARTICLES(shower3_particles),  "shower_particle.plist",             Place::parking, 414.95f, 0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(shower3_tool),          "Shower_Use.png",                    Place::parking, 414.95f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(towel3_tool),           "Towel_Use.png",                     Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(green_mask),            "Green_Mask.png",                    Place::design,  394.98f, 621.82f,   1, 1,        true,  0,   0},
    {SPA_SPRITE(green_brush_tip),       kStar,                               Place::parking, 364.03f, 0,         0.8f, 0.8f,  true,  255, 0},
    {SPA_SPRITE(green_brush_tool),      "green_Brush_use.png",               Place::parking, 364.03f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(shower4_tip),           kStar,                               Place::parking, 414.95f, 0,         0.6f, 0.6f,  false, 255, 0},
    {SPA_PARTICLES(shower4_particles),  "shower_particle.plist",             Place::parking, 414.95f, 0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(shower4_tool),          "Shower_Use.png",                    Place::parking, 414.95f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(towel4_tool),           "Towel_Use.png",                     Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_SPRITE(powder_tool),           "powder_tool_use.png",               Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
    {SPA_PARTICLES(shine_particles),    "multicolor_shine_star copy.plist",  Place::off_screen, 0,    0,         1, 1,        true,  255, 0},
    {SPA_SPRITE(final_brush_tool),      "finelBrush_Use.png",                Place::parking, 665.54f, 0,         1, 1,        true,  255, 500},
};
// clang-format on

#undef SPA_SPRITE
#undef SPA_PARTICLES
#undef SPA_GROUP

// Overlay positions, entry 1 first (design points).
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

struct ScreenButton {
  const char* name;
  eng::Sprite* S::*member;
  const char* file;
  float x, y;
  float scale;
};

constexpr ScreenButton kScreenButtons[] = {
    {"level_button", &S::level_button, "level_btn.png", 60, 960, 0.8f},
    {"steam_target", &S::steam_target, kStar, 380, 700, 1},  // invisible, not a button
    {"video_button", &S::video_button, "video_button.png", 60, 700, 0.85f},
    {"more_button", &S::more_button, "More_Button.png", 60, 840, 0.85f},
};

// The screen buttons breathe for ever between these scales, half a second each way.
constexpr float kBreathIn = 0.75f;
constexpr float kBreathOut = 0.85f;

// The squeeze of the tall phone layout.
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallBackgroundStretch = 1.3f;

// Where the tray stands at build, in the screen's own points.
constexpr eng::Vec2 kTrayStart{0, 10};

}  // namespace

// ---- factory ---------------------------------------------------------------------------------

std::unique_ptr<spa_screen_playarea> spa_screen_playarea::make() {
  return make_screen<spa_screen_playarea>();
}

std::unique_ptr<eng::Scene> spa_screen_playarea::make_scene() {
  return make_screen_scene<spa_screen_playarea>();
}

spa_screen_playarea::spa_screen_playarea() {
  set_name("spa_screen_playarea");
  work_sound_state = 1;
}

// ---- build -----------------------------------------------------------------------------------

bool spa_screen_playarea::build() {
  // Switches input on: a lock taken on the mode select would otherwise outlive its callback.
  if (!begin_build(/*lift_lock=*/true)) return false;
  lock_delay = 1.0f;
  stage = 1;

  build_face_and_tools();
  build_screen_buttons();
  TOOL_PANEL(1.0f);

  squeeze_for_tall_phone(kTallLayerScaleY, background, kTallBackgroundStretch);
  finish_build();
  return true;
}

namespace {

// Creates a group of overlays in index order, each added before the next is made, and places
// them once the whole group exists.
template <std::size_t N>
void add_group(S& screen, eng::Sprite* (&group)[N], const char* name, const char* file,
               const eng::Vec2 (&places)[N - 1], float factor) {
  for (std::size_t i = 1; i < N; ++i) {
    auto sprite = eng::Sprite::create(file);
    sprite->set_scale(screen.scale_x * factor, screen.scale_y * factor);
    group[i] = screen.add(std::move(sprite), std::string(name) + "[" + std::to_string(i) + "]");
  }
  for (std::size_t i = 1; i < N; ++i)
    group[i]->set_position(screen.design(places[i - 1].x, places[i - 1].y));
}

}  // namespace

void spa_screen_playarea::build_face_and_tools() {
  for (const Piece& p : kPieces) {
    switch (p.kind) {
      case Kind::hairs:
        add_group(*this, hairs, "hairs", p.file, kHairs, p.scale_x);
        continue;
      case Kind::pimples:
        add_group(*this, pimples, "pimples", p.file, kPimples, p.scale_x);
        continue;
      case Kind::bubbles:
        add_group(*this, bubbles, "bubbles", p.file, kBubbles, p.scale_x);
        continue;
      case Kind::drops:
        add_group(*this, drops, "drops", p.file, kDrops, p.scale_x);
        continue;
      case Kind::sprite:
      case Kind::particles:
        break;
    }
    std::unique_ptr<eng::Node> node;
    if (p.kind == Kind::sprite)
      node = eng::Sprite::create(p.file);
    else
      node = eng::ParticleSystem::create(p.file);

    switch (p.place) {
      case Place::design:
        node->set_position(design(p.x, p.y));
        break;
      case Place::parking:
        node->set_position(parking(p.x));
        break;
      case Place::below_steamer:
        node->set_position(steamer_tool->position() - eng::Vec2{0, 200});
        break;
      case Place::off_screen:
        node->set_position(2000 * win_size.width / 1024, 2000 * win_size.height / 768);
        break;
    }
    node->set_scale(scale_x * p.scale_x, scale_y * p.scale_y);
    node->set_visible(p.visible);
    node->set_opacity(p.opacity);

    eng::Node* added = add(std::move(node), p.name, p.z);
    if (p.kind == Kind::sprite)
      this->*p.sprite = static_cast<eng::Sprite*>(added);
    else
      this->*p.particles = static_cast<eng::ParticleSystem*>(added);
  }
}

void spa_screen_playarea::build_screen_buttons() {
  for (const ScreenButton& b : kScreenButtons) {
    auto sprite = eng::Sprite::create(b.file);
    sprite->set_position(design(b.x, b.y));
    sprite->set_scale(scale_x * b.scale, scale_y * b.scale);
    this->*b.member = add(std::move(sprite), b.name);
  }
  steam_target->set_visible(false);
  for (eng::Sprite* button : {level_button, video_button, more_button}) {
    button->run_action(pulse(0.5f, kBreathIn, kBreathOut));
  }
}

// ---- the tool tray ---------------------------------------------------------------------------

void spa_screen_playarea::TOOL_PANEL(float) {
  // A transparent container: its size plays no part, it only carries the buttons when it slides.
  auto tray = eng::ColorLayer::create(eng::Color4{0, 0, 0, 0});
  tray->set_content_size({7 * scale_x, win_size.height / 300});
  tray->set_position(kTrayStart);
  tool_tray = add(std::move(tray), "tool_tray", 100);

  for (int s = 1; s <= 20; ++s) {
    const spa::StageKit& k = spa::kit(s);
    if (s > 1 && spa::kit(s - 1).button == k.button) continue;  // one button serves two slices
    auto button = eng::Sprite::create(k.button_image);
    button->set_position(home_of(s));
    button->set_scale(scale_x * k.button_scale, scale_y * k.button_scale);
    this->*k.button = add(std::move(button), k.button_name, 0, tool_tray);
  }
}

void spa_screen_playarea::complition_particle() { star_burst(*this, MEMBER(cheer_particle)); }

// Choosing shades and applying them: the appliers' sweeps, the face changing at its moment, the
// input lock, the cheer, and the full-screen ad pacing shared with the dress-up screen.
#include "app/ad_pacing.h"
#include "dressup/Dressup_playarea.h"
#include "engine/runtime/engine.h"
#include "tests/makeup/makeup_play.h"
#include "tests/support/decode_ahead.h"

namespace makeup_test {
namespace {

// Frames of the first "log caseN" after `mark` (the cheer of a completion or an eye colour pick).
std::vector<long> cheer_frames(const play::Game& game, std::size_t mark) {
  // Each matching entry is kept in trace order, so two cheers give two frames and none gives an
  // empty vector. Tests can therefore check both how many cheers ran and when.
  std::vector<long> out;
  for (const auto& e : game.since(mark, "log"))
    if (e.text.rfind("case", 0) == 0) out.push_back(e.frame);
  return out;
}

// One row describes one applier, so a single test body covers all five. The row holds node names,
// pictures, timing and a pointer to the screen's state field.
struct ApplyCase {
  const char* button;
  const char* items;
  const char* applier;
  // Read as screen->*state. The tests see 0 when idle, 2 while the applier waits at the face with
  // a shade, and 3 from the tap until the completion.
  int makeover_screen_playarea::*state;
  const char* ready_picture;  // the applier's picture for shade 7
  const char* part;
  const char* part_picture;  // the face part's picture for shade 7
  // Counted at 60 frames a second: 108 is 1.8 s, 120 is 2.0 s and 126 is 2.1 s.
  long completion_frames;    // from the applier tap
  bool part_starts_hidden;
  // The design position where the applier rests once its sweep is over.
  eng::Vec2 sweep_end;
};

// GoogleTest calls this to name the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.applier; }

// Every picture here belongs to shade 7, so a test using this table must first bring up the
// panel's second page. The eyebrow applier's picture carries no shade number, so only the face
// part shows which shade was used.
const ApplyCase kApply[] = {
    {"lipstick_button",
     "lips_items",
     "lipstick_applier",
     &makeover_screen_playarea::lips_state,
     "Lips_Button_Use_(07).png",
     "lips",
     "Lips_Use_7.png",
     126,
     false,
     {-500, 417}},
    {"eye_lash_button",
     "eye_lash_items",
     "eye_lash_applier",
     &makeover_screen_playarea::eye_lash_state,
     "Eye_Lash_Applier_(07).png",
     "eye_lashes",
     "Eye_Lash_Use_7.png",
     108,
     false,
     {900, 660}},
    {"eye_shadow_button",
     "eye_shadow_items",
     "eye_shadow_applier",
     &makeover_screen_playarea::eye_shadow_state,
     "Eye_Shadow_Applier_(07).png",
     "eye_shadow",
     "Eye_Shadow_Use_7.png",
     108,
     true,
     {900, 660}},
    {"blush_button",
     "blush_items",
     "blush_brush",
     &makeover_screen_playarea::blush_state,
     "Blush_Brush_Use_7.png",
     "blush",
     "Blush_Use_7.png",
     120,
     true,
     {900, 400}},
    {"eyebrow_button",
     "eyebrow_items",
     "eyebrow_applier",
     &makeover_screen_playarea::eyebrow_state,
     "Eye_Brow_Use.png",
     "eyebrows",
     "Eye_Brow_Use_7.png",
     108,
     false,
     {900, 660}},
};

class MakeupApplying : public MakeupScreen, public ::testing::WithParamInterface<ApplyCase> {};

// Follows one applier through its whole cycle: idle (0), waiting (2), sweeping (3) and idle again.
// Timing is checked to the frame, starting from the "input off" entry that the tap writes.
TEST_P(MakeupApplying, ChoosePagePickApplyChangesTheFacePartAtItsMoment) {
  const ApplyCase& c = GetParam();
  choose(c.button);
  // Shades 6 to 10 are on page two, and some categories slide their items in, so the second's wait
  // lets shade 7 arrive before it is tapped.
  game.tap("page_down_item");
  game.wait(1);

  // The pick: counted for the ads, the applier comes to the face showing the shade, and waits.
  const int ads_before = FullScreen_ad;
  auto mark = game.mark();
  game.tap(item(c.items, 7));
  // The list must match exactly, so a bridge call such as an ad request during the pick would also
  // fail here.
  EXPECT_EQ(game.lines(mark, "sfx bridge"), (std::vector<std::string>{"sfx Change_Sound.mp3"}));
  EXPECT_EQ(FullScreen_ad, ads_before + 1);
  EXPECT_EQ(screen->*c.state, 2);
  EXPECT_AT(c.applier, 200, 660);
  EXPECT_EQ(texture(c.applier), c.ready_picture);
  // Taken before the applier is tapped, so that the checks before the completion have the
  // unchanged face to compare with.
  const std::string old_picture = texture(c.part);
  game.wait(0.5);
  EXPECT_EQ(texture(c.part), old_picture) << "nothing changes before the applier is tapped";

  // The tap: input off at once, the sweep runs, the part changes on the completion's delay.
  mark = game.mark();
  game.tap(c.applier);
  // This has to be an ASSERT, because the next line dereferences the same result.
  ASSERT_TRUE(game.first_frame(mark, "input", "off"));
  const long tapped = *game.first_frame(mark, "input", "off");
  EXPECT_EQ(screen->*c.state, 3);
  const long completes = tapped + c.completion_frames;
  // Stops one frame short of the completion. With a tap on frame 1000 and 108 completion frames,
  // this lands on 1107; the single frame further down then reaches 1108, where the part must
  // change.
  game.frames(completes - 1 - game.frame());
  EXPECT_EQ(texture(c.part), old_picture);
  EXPECT_TRUE(cheer_frames(game, mark).empty());
  game.frames(1);
  EXPECT_EQ(texture(c.part), c.part_picture);
  // Matters most for eye shadow and blush, which start at opacity 0 and would stay invisible if
  // only their picture changed.
  EXPECT_EQ(node(c.part)->opacity(), 255);
  EXPECT_EQ(screen->*c.state, 0);
  // Comparing the whole vector proves that exactly one cheer ran, on the completion frame itself.
  EXPECT_EQ(cheer_frames(game, mark), (std::vector<long>{completes}));

  // Input comes back 1.0 s after the completion, and not before.
  game.wait(1.5);
  EXPECT_EQ(game.count(mark, "input", "on"), 1);
  EXPECT_EQ(*game.first_frame(mark, "input", "on"), completes + 60);
  EXPECT_AT(c.applier, c.sweep_end.x, c.sweep_end.y);
  EXPECT_EQ(game.since(mark, "error").size(), 0u);

  // Idle again: a new shade brings the applier back.
  game.tap(item(c.items, 8));
  EXPECT_EQ(screen->*c.state, 2);
  EXPECT_AT(c.applier, 200, 660);
}

// The applier's node name becomes the test name's suffix. GoogleTest needs these to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachApplier, MakeupApplying, ::testing::ValuesIn(kApply),
                         [](const auto& info) { return std::string(info.param.applier); });

// The eyelash lock lasts 108 frames to the completion plus 60 more, 168 in all. Taps and the Back
// key inside that time must leave no sound, host call or screen change.
TEST_F(MakeupScreen, NothingAnswersFromTheApplierTapToOneSecondAfterTheCompletion) {
  choose("eye_lash_button");
  game.tap("eye_lash_items[3]");
  const auto mark = game.mark();
  game.tap("eye_lash_applier");
  const long tapped = *game.first_frame(mark, "input", "off");
  // The four waits add up to 2.0 s, or 120 frames, which keeps the taps inside the 168-frame lock.
  for (const char* name : {"next_button", "eye_lash_items[1]", "eye_ball_button", "more_button"}) {
    game.wait(0.5);
    game.tap(name);
  }
  game.back();
  EXPECT_EQ(game.count(mark, "sfx", "Button_touch.mp3"), 0);
  EXPECT_EQ(game.count(mark, "sfx", "Change_Sound.mp3"), 0);
  EXPECT_EQ(game.count(mark, "bridge", "moreGames"), 0);
  EXPECT_EQ(game.screen(), "makeover_screen_playarea");
  // Runs to frame tapped + 167, the last locked one, so the next frame must be the one that turns
  // input on.
  game.frames(tapped + 108 + 59 - game.frame());
  EXPECT_FALSE(input_on());
  game.frames(1);
  EXPECT_TRUE(input_on());
  game.tap("next_button");
  // The count still starts from the mark before the lock, so a total of 1 shows that only this tap
  // was answered.
  EXPECT_EQ(game.count(mark, "sfx", "Button_touch.mp3"), 1);
}

// Eye colour has no applier: the pick itself changes the face, cheers and locks input, all within
// the tap.
TEST_F(MakeupScreen, EyeColourChangesAtOnceAndCheersOnEveryPick) {
  auto mark = game.mark();
  game.tap("eye_ball_items[3]");
  EXPECT_EQ(texture("eye_balls"), "Eye_Ball_Use_3.png");
  const auto lines = game.lines(mark, "sfx log input");
  // Guards the five indexed reads below, which would otherwise run past the end of a shorter
  // trace.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "sfx Change_Sound.mp3");
  EXPECT_EQ(lines[1], "log eyeshadow=3");
  EXPECT_EQ(lines[2], "input off");
  // Only the prefix is compared, so the test does not depend on which cheer is played.
  EXPECT_EQ(lines[3].rfind("log case", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind("sfx ", 0), 0u) << lines[4];
  ASSERT_NE(screen->cheer_particle, nullptr);
  EXPECT_AT("cheer_particle", 384, 700);
  EXPECT_EQ(screen->cheer_particle->z_order(), 5);
  EXPECT_EQ(screen->eye_ball_index, 3);
  EXPECT_EQ(screen->last_item_index, 0) << "eye colour is not a shade the lipstick reads";
  game.wait(1);
  EXPECT_TRUE(input_on());

  game.tap("page_down_item");
  game.wait(1);
  mark = game.mark();
  game.tap("eye_ball_items[10]");
  EXPECT_EQ(texture("eye_balls"), "Eye_Ball_Use_10.png");
  // A little longer than the cheer's 1.0 s lock; a sooner tap would be swallowed and the second
  // cheer would not come.
  game.wait(1.05);
  game.tap("eye_ball_items[10]");
  EXPECT_EQ(cheer_frames(game, mark).size(), 2u) << "the same eye colour cheers again";
}

// The picture name puts a 0 before the shade number instead of padding to two digits: 7 gives
// (07), and 10 gives (010).
TEST_F(MakeupScreen, ShadeTenLoadsTheAppliersPictureEndingInZeroTen) {
  choose("eye_lash_button");
  game.tap("page_down_item");
  game.wait(1);
  game.tap("eye_lash_items[10]");
  EXPECT_EQ(texture("eye_lash_applier"), "Eye_Lash_Applier_(010).png");
  EXPECT_EQ(game.since(0, "error").size(), 0u);
}

// While the state is 2, a pick in the same category must leave no trace: the sound, ad count,
// recorded shade and applier picture all stay as the first pick left them.
TEST_F(MakeupScreen, ASecondPickWhileTheApplierWaitsIsIgnoredEntirely) {
  choose("lipstick_button");
  game.tap("lips_items[2]");
  const int ads = FullScreen_ad;
  const auto mark = game.mark();
  game.tap("lips_items[3]");
  EXPECT_TRUE(game.since(mark, "sfx").empty()) << "no sound";
  EXPECT_TRUE(game.since(mark, "bridge").empty());
  EXPECT_EQ(FullScreen_ad, ads);
  EXPECT_EQ(screen->last_item_index, 2);
  EXPECT_EQ(texture("lipstick_applier"), "Lips_Button_Use_(02).png");
}

// Waiting appliers share one spot, so a tap can hit two at once. Both must start, and each
// completes on its own delay.
TEST_F(MakeupScreen, OneTapOnTwoWaitingAppliersAppliesBoth) {
  choose("eyebrow_button");
  game.tap("eyebrow_items[2]");
  choose("lipstick_button");
  EXPECT_AT("eyebrow_applier", 200, 660) << "the eyebrow applier stays across category choices";
  game.tap("lips_items[3]");

  const eng::Rect a = node("eyebrow_applier")->world_box();
  const eng::Rect b = node("lipstick_applier")->world_box();
  // The centre of the boxes' overlap, taken per axis from the larger minimum and the smaller
  // maximum. Spans of 100 to 300 and 150 to 280 would give (150 + 280) / 2 = 215.
  const eng::Vec2 both = {(std::max(a.min_x(), b.min_x()) + std::min(a.max_x(), b.max_x())) / 2,
                          (std::max(a.min_y(), b.min_y()) + std::min(a.max_y(), b.max_y())) / 2};
  // The formula yields a point even for boxes that do not overlap, so this confirms that the tap
  // really lies on both.
  ASSERT_TRUE(a.contains(both) && b.contains(both));
  const auto mark = game.mark();
  game.tap(both);
  EXPECT_EQ(screen->eyebrow_state, 3);
  EXPECT_EQ(screen->lips_state, 3);
  const long tapped = *game.first_frame(mark, "input", "off");
  game.wait(3);
  // The later lipstick pick of shade 3 must not replace the eyebrow shade chosen before it.
  EXPECT_EQ(texture("eyebrows"), "Eye_Brow_Use_2.png");
  EXPECT_EQ(texture("lips"), "Lips_Use_3.png");
  EXPECT_EQ(cheer_frames(game, mark), (std::vector<long>{tapped + 108, tapped + 126}));
  // Input returns at tapped + 168. Counted from the lipstick's cheer it would be tapped + 186.
  EXPECT_EQ(*game.first_frame(mark, "input", "on"), tapped + 108 + 60)
      << "the first cheer's lift is not postponed by the second";
}

TEST_F(MakeupScreen, TheLipstickAppliesTheShadeRecordedWhenItCompletes) {
  choose("lipstick_button");
  game.tap("lips_items[4]");
  game.tap("lipstick_applier");
  game.wait(1);
  // About 60 frames into a 126-frame completion, so the lipstick has yet to read the index. The
  // 1.5 s wait that follows carries it past that point.
  screen->last_item_index = 9;  // a shade recorded while the lipstick is on its way
  game.wait(1.5);
  EXPECT_EQ(texture("lips"), "Lips_Use_9.png");
}

TEST_F(MakeupScreen, EyeShadowAppliedTwiceShowsTheSecondShadeFullyOpaque) {
  choose("eye_shadow_button");
  // Both shades are on page one, so no paging is needed. Settling after each round lets the lock
  // lift before the next pick.
  for (int shade : {2, 5}) {
    game.tap(item("eye_shadow_items", shade));
    game.tap("eye_shadow_applier");
    settle();
  }
  EXPECT_EQ(texture("eye_shadow"), "Eye_Shadow_Use_5.png");
  EXPECT_EQ(node("eye_shadow")->opacity(), 255);
}

// A shade chosen but not applied, then another category: the applier is sent away and comes back
// usable when its category is chosen again.
TEST_F(MakeupScreen, AnApplierSentAwayByACategoryChoiceReturnsToIdle) {
  choose("lipstick_button");
  game.tap("lips_items[5]");
  ASSERT_EQ(screen->lips_state, 2);
  choose("eye_ball_button");
  // Compares the raw node position, not the design position that EXPECT_AT uses, since the parking
  // place is not scaled by the window's factors.
  EXPECT_EQ(node("lipstick_applier")->position(), (eng::Vec2{20000, 20000}));
  EXPECT_EQ(screen->lips_state, 0);

  choose("lipstick_button");
  const auto mark = game.mark();
  game.tap("lips_items[4]");
  // The sound shows that the pick was accepted; a pick made while the applier still counted as
  // waiting would be silent.
  EXPECT_EQ(game.count(mark, "sfx", "Change_Sound.mp3"), 1);
  EXPECT_AT("lipstick_applier", 200, 660);
  game.tap("lipstick_applier");
  settle();
  EXPECT_EQ(texture("lips"), "Lips_Use_4.png");
}

// Unlike the lipstick applier, this one keeps its state and place when another category is chosen,
// so its shade can still be applied from there.
TEST_F(MakeupScreen, TheEyebrowApplierWaitsAcrossCategoriesAndStillApplies) {
  choose("eyebrow_button");
  game.tap("eyebrow_items[4]");
  choose("eye_ball_button");
  EXPECT_EQ(screen->eyebrow_state, 2);
  EXPECT_AT("eyebrow_applier", 200, 660);
  game.tap("eyebrow_applier");
  settle();
  EXPECT_EQ(texture("eyebrows"), "Eye_Brow_Use_4.png");
}

// Picks on both activity screens count towards one full-screen ad every 30 picks.
TEST_F(MakeupScreen, TheThirtyFirstPickAcrossMakeupAndDressUpRequestsTheAd) {
  const auto mark = game.mark();
  for (int i = 0; i < 15; ++i) {
    // Cycles through shades 1 to 5, which are all on page one. The 1.05 s wait below outlasts the
    // cheer's lock, so every tap counts.
    game.tap(item("eye_ball_items", 1 + i % 5));
    game.wait(1.05);
  }
  EXPECT_EQ(FullScreen_ad, 15);

  game.tap("level_button");
  game.engine().loop().switch_to(Dressup_playarea::make_scene());
  game.frames(1);
  ASSERT_EQ(game.screen(), "Dressup_playarea");
  game.wait(2);  // the category buttons slide in
  game.tap("hair_category_button");
  game.wait(2);  // the panel slides in with the hair items
  for (int i = 0; i < 15; ++i) {
    game.tap(item("hair_items", 1 + i % 5));
    game.wait(1.05);
  }
  // The counter carries over from one screen to the other: 15 picks there and 15 here make 30,
  // still without a request.
  ASSERT_EQ(FullScreen_ad, 30) << "every dress-up pick counts";
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 0);

  // Also points `screen` at the new makeup screen, since the earlier one was left behind when the
  // scene changed.
  open_makeup();
  choose("eye_lash_button");
  game.tap("eye_lash_items[1]");
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 1);
  // The 31st pick requests the ad and is itself the first of the next round, so the counter reads
  // 1, not 0.
  EXPECT_EQ(FullScreen_ad, 1);
}

// The face's shades are held as file bytes: a pick has its shade decoded in the sweep's time, the
// face shows it without decoding, and the shade it leaves goes back to bytes; a child faster than
// the decoding still sees the right shade, and Back keeps nothing decoded of the shades.
class MakeupShades : public MakeupScreen, public ::testing::WithParamInterface<ApplyCase> {
 protected:
  // Replaces the base SetUp because the preloader has to be in place before the makeup screen
  // opens.
  void SetUp() override {
    play::use_header_sized_preloader(game.engine());
    open_makeup();
  }
  void decode_ahead() { play::decode_ahead(game.engine()); }
  std::string kept(const std::string& picture) { return play::kept(game.engine(), picture); }
  // What a renderer drawing `part` now is handed.
  eng::TextureCache::Handout drawn(const std::string& part) {
    return play::draw(game.engine(), texture(part));
  }
  // Picks shade n in the applier's category (on the panel's second page for 6 to 10).
  void pick(const ApplyCase& c, int n) {
    // Pages only when the item is out of view beyond x 768. Picking 8 after 7 finds page two
    // already showing, where the page-down button is parked away.
    if (n > 5 && at(item(c.items, n)).x > 768) {
      game.tap("page_down_item");
      game.wait(1);
    }
    game.tap(item(c.items, n));
  }
};

// Follows shade 7 from bytes to decoded and back, with decode_ahead standing in for the time a
// decoder would have had. The shade the screen opened with must stay decoded throughout.
TEST_P(MakeupShades, ThePickedShadeIsDecodedInTheSweepAndTheOneItReplacesGoesBackToBytes) {
  const ApplyCase& c = GetParam();
  decode_ahead();
  EXPECT_EQ(kept(c.part_picture), "bytes");
  const std::string first = texture(c.part);
  EXPECT_EQ(kept(first), "decoded") << "the face as it opens";
  EXPECT_EQ(kept("Eye_Ball_Use_3.png"), "decoded") << "the eye colours' panel opens with it";

  choose(c.button);
  pick(c, 7);
  decode_ahead();
  EXPECT_EQ(kept("Eye_Ball_Use_3.png"), "bytes") << "its panel has gone";
  EXPECT_EQ(kept(c.part_picture), "decoded");
  EXPECT_EQ(kept(c.ready_picture), "decoded") << "the applier shows the shade at once";
  game.tap(c.applier);
  game.wait(2.5);
  ASSERT_EQ(texture(c.part), c.part_picture);
  // Drawing the part must find its picture ready, with no decode at that moment.
  EXPECT_FALSE(drawn(c.part).decoded_now);

  // 2.5 s is enough for the part to change but not for the lipstick's 3.1 s lock to lift, and the
  // next pick needs input on.
  settle();
  pick(c, 8);
  game.tap(c.applier);
  game.wait(2.5);
  decode_ahead();
  EXPECT_NE(texture(c.part), c.part_picture);
  EXPECT_EQ(kept(c.part_picture), "bytes") << "off the face, back to its bytes";
  EXPECT_EQ(kept(first), "decoded") << "a shade the screen opens with stays decoded";
  EXPECT_FALSE(drawn(c.part).decoded_now);
  EXPECT_EQ(game.since(0, "error").size(), 0u);
}

// decode_ahead is left out until the end, so the part changes while its shade is still undecoded.
TEST_P(MakeupShades, AChildFasterThanTheDecodingSeesTheShadeDrawnFromItsOwnFile) {
  const ApplyCase& c = GetParam();
  choose(c.button);
  pick(c, 7);
  game.tap(c.applier);
  game.wait(2.5);
  ASSERT_EQ(texture(c.part), c.part_picture);
  EXPECT_TRUE(play::drawn_from_its_file(game.engine(), c.part_picture));
  decode_ahead();  // the decode landing late changes nothing
  EXPECT_EQ(game.since(0, "error").size(), 0u);
}

TEST_P(MakeupShades, BackWithAShadePickedKeepsNoShadeDecoded) {
  const ApplyCase& c = GetParam();
  choose(c.button);
  pick(c, 7);
  game.wait(1);
  game.back();
  ASSERT_EQ(game.screen(), "level_screen");
  decode_ahead();
  // Accepts any answer but "decoded", so the test does not fix how the picture is held after the
  // screen has gone.
  EXPECT_NE(kept(c.part_picture), "decoded");
}

INSTANTIATE_TEST_SUITE_P(EachApplier, MakeupShades, ::testing::ValuesIn(kApply),
                         [](const auto& info) { return std::string(info.param.applier); });

}  // namespace
}  // namespace makeup_test

// Choosing a category and paging its ten shades in groups of five.
#include "tests/makeup/makeup_play.h"

namespace makeup_test {
namespace {

struct PagingCase {
  const char* button;
  const char* items;
  float column_x;
  bool slides;            // page-down slides both groups; otherwise everything jumps
  float down_out_x;       // where items 1-5 go on page-down
  bool up_returns_slide;  // items 1-5 slide back on page-up
  bool up_leaves_slide;   // items 6-10 slide away on page-up
  float up_out_x;         // where items 6-10 go on page-up
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.items; }

const PagingCase kPaging[] = {
    {"eye_ball_button", "eye_ball_items", kColumnX, true, 900, true, false, kJumpX},
    {"eye_lash_button", "eye_lash_items", kColumnX, true, 900, true, true, 900},
    {"eye_shadow_button", "eye_shadow_items", 725, true, 930, true, true, 900},
    {"lipstick_button", "lips_items", kColumnX, false, kJumpX, false, false, kJumpX},
    {"blush_button", "blush_items", kColumnX, false, kJumpX, false, false, kJumpX},
    {"eyebrow_button", "eyebrow_items", kColumnX, false, kJumpX, false, false, kJumpX},
};

class MakeupPaging : public MakeupScreen, public ::testing::WithParamInterface<PagingCase> {
 protected:
  // Items first..first+4 stand in the five slots at x (or all still move when `moving`).
  void expect_group(const char* items, int first, float x, const char* what) {
    for (int i = 0; i < 5; ++i) EXPECT_AT(item(items, first + i), x, kSlotY[i]) << what;
  }
  void expect_group_moving(const char* items, int first, float to_x) {
    for (int i = 0; i < 5; ++i) {
      const eng::Vec2 p = at(item(items, first + i));
      EXPECT_NE(p.x, to_x) << item(items, first + i) << " should still be sliding";
      EXPECT_GT(node(item(items, first + i))->running_actions(), 0);
    }
  }
};

TEST_P(MakeupPaging, ChoosingShowsPageOneAndThePageButtonsSwapTheFives) {
  const PagingCase& c = GetParam();
  auto mark = game.mark();
  choose(c.button);
  EXPECT_EQ(game.count(mark, "sfx", "tools_picked.mp3"), 1);
  EXPECT_EQ(screen->item_page, 1);
  expect_group(c.items, 1, c.column_x, "page 1 after the choice");
  EXPECT_AT("page_down_menu", 723, 410);
  EXPECT_GT(at("page_up_menu").x, 768);

  mark = game.mark();
  game.tap("page_down_item");
  EXPECT_EQ(game.count(mark, "sfx", "Button_Click.mp3"), 1);
  EXPECT_EQ(screen->item_page, 2);
  EXPECT_GT(at("page_down_menu").x, 768);
  EXPECT_AT("page_up_menu", 723, 940);
  if (c.slides) {
    game.wait(0.4);
    expect_group_moving(c.items, 6, c.column_x);
    game.wait(0.6);
  }
  expect_group(c.items, 6, c.column_x, "page 2");
  for (int i = 0; i < 5; ++i) EXPECT_AT(item(c.items, 1 + i), c.down_out_x, kSlotY[i]);

  game.tap("page_up_item");
  EXPECT_EQ(screen->item_page, 1);
  EXPECT_AT("page_down_menu", 723, 410);
  EXPECT_GT(at("page_up_menu").x, 768);
  if (!c.up_leaves_slide) {
    for (int i = 0; i < 5; ++i) EXPECT_AT(item(c.items, 6 + i), c.up_out_x, kSlotY[i]);
  }
  if (c.up_returns_slide) {
    game.wait(0.4);
    expect_group_moving(c.items, 1, c.column_x);
  }
  game.wait(1);
  expect_group(c.items, 1, c.column_x, "page 1 again");
  for (int i = 0; i < 5; ++i) EXPECT_AT(item(c.items, 6 + i), c.up_out_x, kSlotY[i]);
}

INSTANTIATE_TEST_SUITE_P(EachCategory, MakeupPaging, ::testing::ValuesIn(kPaging),
                         [](const auto& info) { return std::string(info.param.items); });

TEST_F(MakeupScreen, ChoosingACategoryParksEveryOtherItemAndSetsOnlyItsFlag) {
  choose("blush_button");
  EXPECT_EQ(screen->blush_active, 1);
  EXPECT_EQ(screen->eye_ball_active + screen->eye_lash_active + screen->eye_shadow_active +
                screen->lips_active + screen->eyebrow_active,
            0);
  // Eye colour 6 to 10 now wait at their own heights, not all at one.
  EXPECT_AT("eye_ball_items[1]", 900, 659.829468f);
  EXPECT_AT("eye_ball_items[7]", 900, 476.12326f);
  EXPECT_AT("eye_ball_items[9]", 900, 300.413666f);
  EXPECT_AT("blush_items[6]", 900, 529.073853f);

  choose("blush_button");
  EXPECT_EQ(screen->blush_active, 1) << "choosing the active category again shows its page 1";
  EXPECT_EQ(screen->item_page, 1);
}

TEST_F(MakeupScreen, PageDownButtonStandsAt715UntilItFirstMoves) {
  EXPECT_AT("page_down_menu", 715, 410);
  game.tap("page_down_item");
  game.wait(1);
  game.tap("page_up_item");
  EXPECT_AT("page_down_menu", 723, 410);
}

// A category chosen while the previous one's shades are still sliding: the slides stop, and every
// item of the old category rests at its parking place, out of view.
TEST_F(MakeupScreen, ChoosingACategoryDuringASlideLeavesNoItemAwayFromItsPlace) {
  game.tap("page_down_item");
  game.wait(0.3);
  choose("eye_lash_button");
  game.wait(1.5);
  const float parking[] = {659.829468f, 567.976379f, 476.12326f,  391.186157f, 300.413666f,
                           659.829468f, 476.12326f,  391.186157f, 300.413666f, 659.829468f};
  for (int n = 1; n <= 10; ++n) EXPECT_AT(item("eye_ball_items", n), 900, parking[n - 1]);
  for (int i = 0; i < 5; ++i) EXPECT_AT(item("eye_lash_items", 1 + i), kColumnX, kSlotY[i]);
}

// Paging up while eye colours 6 to 10 are still sliding in: they jump away and stay away.
TEST_F(MakeupScreen, PagingBackDuringASlideEndsOnTheRightPage) {
  game.tap("page_down_item");
  game.wait(0.2);
  game.tap("page_up_item");
  game.wait(1.5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_AT(item("eye_ball_items", 1 + i), kColumnX, kSlotY[i]);
    EXPECT_AT(item("eye_ball_items", 6 + i), kJumpX, kSlotY[i]);
  }
}

}  // namespace
}  // namespace makeup_test

// Launch and the application's background/foreground notifications.
#include <gtest/gtest.h>

#include "app/launch_flags.h"
#include "engine/runtime/engine.h"
#include "menus/HelloWorld.h"
#include "tests/support/game_fixture.h"

namespace {

using play::Game;

TEST(Launch, SetsUpTheViewMusicAndFlagsThenShowsTheMainMenu) {
  Game game;
  eng::FrameLoop& loop = game.engine().loop();
  ASSERT_NE(loop.view(), nullptr);
  EXPECT_EQ(loop.view()->name(), "Glamberly");
  EXPECT_FALSE(loop.show_stats());
  EXPECT_FLOAT_EQ(loop.interval(), 1.0f / 60);
  EXPECT_EQ(loop.view()->design_size(), (eng::Size{768, 1024}));
  EXPECT_TRUE(isiphone5);
  EXPECT_EQ(i5_height, 60);

  // Music first, its volume before the effects', then the main menu as the first scene.
  EXPECT_EQ(game.lines(0, "music volume scene"),
            (std::vector<std::string>{"music Rezorurev_main.mp3", "volume music 0.5",
                                      "volume sfx 1", "scene HelloWorld"}));
  for (const auto& e : game.trace()) EXPECT_EQ(e.frame, 0) << e.kind << " " << e.text;
  ASSERT_NE(game.screen_as<HelloWorld>(), nullptr);
  EXPECT_EQ(game.screen_as<HelloWorld>()->win_size, (eng::Size{768, 1024}));
  EXPECT_EQ(game.screen_as<HelloWorld>()->scale_x, 1.0f);
}

TEST(Launch, KeepsAViewThePlatformAlreadyMade) {
  play::GameOptions options;
  options.launch = false;
  Game game(options);
  game.engine().loop().set_view(std::make_unique<eng::View>("Phone", eng::Size{1080, 1920}));
  const eng::View* existing = game.engine().loop().view();
  game.driver().launch();
  EXPECT_EQ(game.engine().loop().view(), existing);
  EXPECT_EQ(game.engine().loop().view()->name(), "Phone");
  // Exact fit: the screens still see the whole 768 x 1024 design area.
  EXPECT_EQ(game.screen_as<HelloWorld>()->win_size, (eng::Size{768, 1024}));
}

TEST(Launch, BackgroundAndForegroundPauseTheScreenWithoutRestartingAnything) {
  Game game;
  game.wait(0.5);
  HelloWorld* menu = game.screen_as<HelloWorld>();
  const float spin = menu->play_button->rotation();
  const long frame = game.frame();
  const std::size_t mark = game.mark();

  game.driver().background();
  game.wait(2);
  EXPECT_EQ(game.frame(), frame) << "no frame runs in the background";
  EXPECT_EQ(menu->play_button->rotation(), spin);
  game.driver().foreground();
  game.frames(1);

  EXPECT_EQ(game.lines(mark), (std::vector<std::string>{"anim stop", "anim start"}));
  EXPECT_EQ(game.screen_as<HelloWorld>(), menu) << "the same screen carries on";
  EXPECT_NE(menu->play_button->rotation(), spin) << "its actions go on where they were";
}

}  // namespace

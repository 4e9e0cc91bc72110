// The desktop loop over a real window on SDL's offscreen driver: the mouse becomes the single
// touch in window pixels, Escape and Backspace the Back key, minimise and restore the background
// and foreground notifications, the frame is drawn with the toasts over it, and the whole game
// runs in it.
#include "backends/sdl/desktop_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/screen_assets.h"
#include "backends/files/directory_files.h"
#include "backends/headless/headless.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "platform/sdl_game/sdl_game.h"
#include "tests/backends/pictures.h"
#include "tests/support/png_bytes.h"

namespace {

// The offscreen driver gives a window with the accelerated (GL) renderer. Mesa's GL keeps
// allocations past unloading that the leak checker reports, so sanitizer builds use the dummy
// driver and its software renderer: the loop under test is the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kVideoDriver = "dummy";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr const char* kVideoDriver = "dummy";
#else
constexpr const char* kVideoDriver = "offscreen";
#endif
#else
constexpr const char* kVideoDriver = "offscreen";
#endif

struct Seen {
  std::vector<std::string> touches;  // "began X Y" in window pixels
  std::vector<int> keys;
  int backgrounds = 0;
  int foregrounds = 0;
};

class RecordingLayer : public eng::Layer {
 public:
  explicit RecordingLayer(Seen& seen) : seen_(seen) {}
  void key_released(int key_code) override { seen_.keys.push_back(key_code); }

 private:
  Seen& seen_;
};

std::string touch_line(const char* phase, const eng::Touch& t) {
  return std::string(phase) + " " + std::to_string(static_cast<int>(t.view.x)) + " " +
         std::to_string(static_cast<int>(t.view.y));
}

// A one-screen application: a red background and a layer that records its input.
class RecordingApp : public eng::Application {
 public:
  explicit RecordingApp(Seen& seen) : seen_(seen) {}
  bool launched() override {
    eng::FrameLoop& loop = eng::engine().loop();
    loop.set_view(std::make_unique<eng::View>("Recording", eng::engine().window_pixels()));
    loop.view()->set_design_resolution({768, 1024}, eng::View::Policy::exact_fit);
    auto scene = eng::Scene::create();
    scene->add_child(eng::ColorLayer::create({255, 0, 0, 255}));
    auto* layer = scene->add_child(std::make_unique<RecordingLayer>(seen_));
    layer->set_keys_enabled(true);
    eng::TouchListener listener;
    listener.began = [this](const eng::Touch& t) {
      seen_.touches.push_back(touch_line("began", t));
      return true;
    };
    listener.moved = [this](const eng::Touch& t) {
      seen_.touches.push_back(touch_line("moved", t));
    };
    listener.ended = [this](const eng::Touch& t) {
      seen_.touches.push_back(touch_line("ended", t));
    };
    eng::engine().events().add_touch_listener(layer, std::move(listener));
    loop.run_first(std::move(scene));
    return true;
  }
  void entered_background() override {
    ++seen_.backgrounds;
    eng::engine().loop().stop_animation();
  }
  void entering_foreground() override {
    ++seen_.foregrounds;
    eng::engine().loop().start_animation();
  }

 private:
  Seen& seen_;
};

class DesktopRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never a real window or dialog on a developer's screen.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", kVideoDriver, 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    runner = std::make_unique<sdl::DesktopRunner>();
  }

  // Opens a window of `w` x `h` and an engine over it with headless audio and the given trace.
  void open(long max_frames, int w = 576, int h = 768, sdl::DesktopOptions options = {}) {
    options.width = w;
    options.height = h;
    options.max_frames = max_frames;
    ASSERT_TRUE(runner->open(options)) << runner->error();
    auto trace_sink = std::make_unique<eng::MemoryTrace>();
    trace = trace_sink.get();
    eng::Services services = eng::make_headless_services(GLAMBERLY_ASSET_DIR, std::move(trace_sink),
                                                         std::make_unique<sdl::TtfFonts>());
    services.host = runner->make_host();
    services.window_pixels = runner->pixels();
    engine = std::make_unique<eng::Engine>(std::move(services));
  }

  bool traced(const std::string& kind_and_text) const { return trace->count(kind_and_text) > 0; }

  std::unique_ptr<sdl::DesktopRunner> runner;  // outlives the engine and its host
  std::unique_ptr<eng::Engine> engine;
  eng::MemoryTrace* trace = nullptr;
};

TEST_F(DesktopRunnerTest, MouseKeysAndWindowChangesReachTheGame) {
  open(/*max_frames=*/6);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  EXPECT_EQ(runner->pixels().width, 576);

  runner->push_mouse_motion(50, 50);  // no button down: not a touch
  runner->push_mouse_button(true, 100, 200);
  runner->push_mouse_motion(110, 210);
  runner->push_mouse_button(true, 300, 300);  // a second press while down is not a new touch
  runner->push_mouse_button(false, 130, 230);
  runner->push_mouse_motion(140, 240);  // after the lift: nothing
  runner->push_key_release(sdl::DesktopRunner::Key::escape);
  runner->push_key_release(sdl::DesktopRunner::Key::backspace);
  runner->push_key_release(sdl::DesktopRunner::Key::back);
  runner->push_key_release(sdl::DesktopRunner::Key::other);
  runner->push_minimise();
  runner->push_restore();
  runner->push_restore();  // restoring a window that is not minimised notifies nothing
  EXPECT_EQ(runner->run(app), 0);

  EXPECT_EQ(runner->frames_run(), 6);
  EXPECT_EQ(seen.touches,
            (std::vector<std::string>{"began 100 200", "moved 110 210", "ended 130 230"}));
  EXPECT_EQ(seen.keys, (std::vector<int>{eng::keys::back, eng::keys::back, eng::keys::back,
                                         eng::keys::other}));
  EXPECT_EQ(seen.backgrounds, 1);
  EXPECT_EQ(seen.foregrounds, 1);
  EXPECT_EQ(runner->window_title(), "Recording");
}

TEST_F(DesktopRunnerTest, LosingTheWindowWhileDownLiftsTheTouch) {
  open(/*max_frames=*/3);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  runner->push_mouse_button(true, 10, 20);
  runner->push_minimise();
  runner->push_restore();
  runner->run(app);
  EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 10 20", "ended 10 20"}));
}

// A page that is hidden runs no frames: its notice cannot wait in the event queue for the next.
TEST_F(DesktopRunnerTest, BackgroundAndForegroundNoticesOutsideTheQueueTakeEffectAtOnce) {
  open(/*max_frames=*/-1);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  runner->push_mouse_button(true, 10, 20);
  ASSERT_TRUE(runner->frame(app));  // the press is handled; the touch is down
  runner->enter_background(app);
  EXPECT_EQ(seen.backgrounds, 1);
  EXPECT_FALSE(engine->loop().animating()) << "stopped before any further frame";
  runner->enter_background(app);  // a second notice changes nothing
  EXPECT_EQ(seen.backgrounds, 1);
  runner->enter_foreground(app);
  runner->enter_foreground(app);
  EXPECT_EQ(seen.foregrounds, 1);
  EXPECT_TRUE(engine->loop().animating());
  ASSERT_TRUE(runner->frame(app));
  engine->loop().step();  // deliver the lift queued when the page went away
  EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 10 20", "ended 10 20"}));
}

TEST_F(DesktopRunnerTest, FrameIsDrawnWithTheToastOverIt) {
  open(/*max_frames=*/3);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  ASSERT_TRUE(engine->call_host("org/glamberly/AppActivity", "showFullAd", "()V"));
  runner->run(app);

  const eng::Image frame = runner->read_pixels();
  ASSERT_EQ(frame.width, 576);
  ASSERT_EQ(frame.height, 768);
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(288, 100), (std::vector<int>{255, 0, 0})) << "the game's red layer";
  // The toast's dark box sits near the bottom, centred.
  bool dark = false;
  for (int y = 650; y < 740 && !dark; ++y) dark = pixel(288, y)[0] < 120 || pixel(200, y)[0] < 120;
  EXPECT_TRUE(dark) << "no toast box over the bottom of the frame";
}

// One screen: a picture of the design size over the whole of it, the way a backdrop is shown.
class BackdropApp : public eng::Application {
 public:
  bool launched() override {
    eng::FrameLoop& loop = eng::engine().loop();
    loop.set_view(std::make_unique<eng::View>("Backdrop", eng::engine().window_pixels()));
    loop.view()->set_design_resolution({768, 1024}, eng::View::Policy::exact_fit);
    eng::engine().textures().add_image("backdrop", testpic::coordinate_picture(768, 1024));
    auto scene = eng::Scene::create();
    auto backdrop = eng::Sprite::create("backdrop");
    backdrop->set_position({384, 512});
    scene->add_child(std::move(backdrop));
    loop.run_first(std::move(scene));
    return true;
  }
  void entered_background() override {}
  void entering_foreground() override {}
};

TEST_F(DesktopRunnerTest, BackdropFillsTheWindowTexelForTexel) {
  open(/*max_frames=*/2, 768, 1024);
  BackdropApp app;
  ASSERT_TRUE(app.launched());
  runner->run(app);
  const eng::Image frame = runner->read_pixels();
  ASSERT_EQ(frame.width, 768);
  ASSERT_EQ(frame.height, 1024);
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
      const testpic::Texel got = testpic::texel_named_by(p[0], p[1], p[2]);
      if ((got.x != x || got.y != y) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << ", " << y << " shows texel " << got.x << ", " << got.y;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "on the " << runner->renderer_name() << " renderer";
}

TEST_F(DesktopRunnerTest, ResizingTheWindowResizesTheView) {
  open(/*max_frames=*/3);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  runner->push_resize(300, 500);
  runner->run(app);
  EXPECT_EQ(engine->window_pixels().width, 300);
  EXPECT_EQ(engine->window_pixels().height, 500);
  EXPECT_EQ(engine->loop().view()->frame_size().width, 300);
}

TEST_F(DesktopRunnerTest, ClosingTheWindowEndsTheLoop) {
  open(/*max_frames=*/-1);
  Seen seen;
  RecordingApp app(seen);
  ASSERT_TRUE(app.launched());
  runner->push_close();
  EXPECT_EQ(runner->run(app), 0);
  EXPECT_LE(runner->frames_run(), 1);
}

TEST_F(DesktopRunnerTest, TheGameRunsAndItsExitDialogWithoutADisplayKeepsItRunning) {
  open(/*max_frames=*/20);
  GameApplication app;
  ASSERT_TRUE(app.launched());
  runner->push_key_release(sdl::DesktopRunner::Key::escape);  // Back on the main menu
  EXPECT_EQ(runner->run(app), 0);
  EXPECT_EQ(runner->frames_run(), 20) << "the game must not quit";
  EXPECT_TRUE(traced("scene HelloWorld"));
  EXPECT_TRUE(traced("bridge extiDialog"));
  EXPECT_EQ(runner->window_title(), "Glamberly");
  EXPECT_GT(runner->renderer().last_draw_calls(), 0);
}

// The desktop game's launch without a worker thread, as the web build runs it: the main menu's
// pictures are decoded before its first frame, the likely next screens' pictures and lines of
// text in the loop's idle time, and every presented frame has its line in the frame log.
TEST_F(DesktopRunnerTest,
       WithoutAWorkerTheMainMenuIsDecodedBeforeItsFirstFrameAndEveryFrameIsLogged) {
  const std::string log_path = ::testing::TempDir() + "frame_log_test.txt";
  sdl::DesktopOptions options;
  options.frame_log = log_path;
  options.max_frames = 30;
  SdlGame game(GLAMBERLY_ASSET_DIR, eng::Preloader::Mode::idle);
  game.configure(options);
  ASSERT_TRUE(runner->open(options)) << runner->error();
  auto sink = std::make_unique<eng::MemoryTrace>();
  trace = sink.get();
  game.start(runner->make_host(), std::move(sink), runner->pixels());
  const std::size_t main_menu = wish_for(all_screen_assets().front()->screen).pictures.size();
  EXPECT_EQ(runner->run(game.app()), 0);
  EXPECT_TRUE(traced("scene HelloWorld"));

  std::ifstream in(log_path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "scene n=0 name=HelloWorld");
  EXPECT_EQ(lines[1].rfind("launch renderer_ms=", 0), 0u) << lines[1];
  // A frame's line counts the idle decodes done since the frame before it was presented: those
  // of the new scene's frame and the two after it, which decode nothing, are on the three lines
  // after the scene's first.
  int frame_lines = 0, uploads = 0, idle_decodes = 0;
  for (const std::string& line : lines) {
    if (line.rfind("frame ", 0) != 0) continue;
    ++frame_lines;
    EXPECT_NE(line.find(" decodes=0 "), std::string::npos) << line;  // never on the frame thread
    int n = 0;
    if (std::sscanf(line.c_str() + line.find(" uploads="), " uploads=%d", &n) == 1) uploads += n;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(" idle_decodes="), " idle_decodes=%d", &n), 1);
    if (frame_lines >= 2 && frame_lines <= 4) {
      EXPECT_EQ(n, 0) << line;
    }
    idle_decodes += n;
  }
  EXPECT_GE(frame_lines, 5);
  EXPECT_GT(idle_decodes, 0);  // the next screens' pictures and lines, after the quiet frames
  EXPECT_GE(uploads, static_cast<int>(main_menu));
  std::remove(log_path.c_str());

  // The description screen, one tap away, finds its labels' lines made.
  eng::Engine& engine = eng::engine();
  ASSERT_NE(engine.preloader(), nullptr);
  engine.preloader()->finish();
  engine.preloader()->collect(engine.textures());
  for (const eng::PreloadLine& line : screen_assets("Description_screen")->lines) {
    EXPECT_NE(
        engine.textures().lookup(eng::Label::texture_key(line.font, line.point_size, line.text)),
        nullptr)
        << line.text;
  }
}

// A picture file larger than any asset (a real picture with a sparse tail past the Files
// service's bound) is refused on the desktop's preloading path as where the game loads it: the
// main menu shows the placeholder, with one error line, whichever way pictures are decoded ahead.
class OverSizePictureTest : public DesktopRunnerTest,
                            public ::testing::WithParamInterface<eng::Preloader::Mode> {};

TEST_P(OverSizePictureTest, IsRefusedWithAnErrorLineWhenDecodedAhead) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glamberly-oversize-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path picture = folder / "Character.png";
  {
    const std::vector<std::uint8_t> png = testpng::make_png(8, 8);
    std::ofstream out(picture, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  std::filesystem::resize_file(picture, eng::DirectoryFiles::kLargestFile + 1);
  // The game's font beside it, so the lines made ahead are the only other work on the worker.
  std::filesystem::copy_file(std::filesystem::path(GLAMBERLY_ASSET_DIR) / "Marker_Felt.ttf",
                             folder / "Marker_Felt.ttf");

  sdl::DesktopOptions options;
  options.max_frames = 3;
  SdlGame game(folder.string(), GetParam());
  game.configure(options);
  ASSERT_TRUE(runner->open(options)) << runner->error();
  auto sink = std::make_unique<eng::MemoryTrace>();
  trace = sink.get();
  game.start(runner->make_host(), std::move(sink), runner->pixels());
  EXPECT_EQ(runner->run(game.app()), 0);
  EXPECT_EQ(trace->count("error image: cannot read Character.png"), 1);
  const eng::Texture* t = eng::engine().textures().lookup("Character.png");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->placeholder);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(PreloadModes, OverSizePictureTest,
                         ::testing::Values(eng::Preloader::Mode::worker,
                                           eng::Preloader::Mode::idle),
                         [](const ::testing::TestParamInfo<eng::Preloader::Mode>& info) {
                           return info.param == eng::Preloader::Mode::worker ? "worker" : "idle";
                         });

}  // namespace

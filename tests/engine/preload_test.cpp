// Decoding ahead: a worker (or idle time) reads through the Files service and decodes what a
// screen will want, the texture cache adopts the pixels without reading the files again, a newer
// wish drops jobs not started, and a picture that cannot be decoded is left for the cache to report
// when the game loads it; lines of text rendered ahead become the textures their labels take.
#include "engine/runtime/preload.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/format.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/png.h"
#include "engine/runtime/textures.h"
#include "engine/scene/label.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

// Decodes files holding "WxH[-clear]" into W x H pictures (opaque unless "-clear"), and PNG
// files into pictures of their size, fails on any other bytes, and records what it did and on which
// thread. A closed gate holds every decode.
class FakeDecoder : public PreloadDecoder {
 public:
  struct Log {
    std::mutex mutex;
    std::condition_variable opened, arrived;
    bool gate_open = true;
    int at_gate = 0;  // decodes that reached the gate
    std::vector<std::string> pictures, sounds, lines;
    std::vector<std::thread::id> threads;
  };
  // Lines render through `fonts`; none without.
  explicit FakeDecoder(Log& log, Fonts* fonts = nullptr) : log_(log), fonts_(fonts) {}

  std::optional<Image> decode_picture(const std::string& /*file*/,
                                      const std::vector<std::uint8_t>& bytes) override {
    const std::string text(bytes.begin(), bytes.end());
    // A real PNG file decodes to a picture of its header's size, logged as "png WxH".
    const std::optional<PngSize> png = read_png_size(bytes.data(), bytes.size());
    wait_for_gate(png ? format("png %dx%d", png->width, png->height) : text, log_.pictures);
    int w = png ? png->width : 0, h = png ? png->height : 0;
    if (!png && std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
    if (text.find("-clear") != std::string::npos) image.rgba[3] = 0;
    return image;
  }
  void decode_sound(const std::string& path) override { wait_for_gate(path, log_.sounds); }
  std::optional<Image> render_line(const std::string& font_path, int point_size,
                                   const std::string& text) override {
    wait_for_gate(text, log_.lines);
    if (!fonts_) return std::nullopt;
    return fonts_->render_line(font_path, point_size, text);
  }

 private:
  void wait_for_gate(const std::string& path, std::vector<std::string>& into) {
    std::unique_lock<std::mutex> lock(log_.mutex);
    ++log_.at_gate;
    log_.arrived.notify_all();
    log_.opened.wait(lock, [this] { return log_.gate_open; });
    into.push_back(path);
    log_.threads.push_back(std::this_thread::get_id());
  }
  Log& log_;
  Fonts* fonts_ = nullptr;
};

PreloadJob picture(const std::string& name) { return {PreloadJob::Kind::picture, name, name}; }

PreloadJob line(const std::string& font, int point_size, const std::string& text) {
  return {PreloadJob::Kind::line, Label::texture_key("Marker_Felt.ttf", point_size, text), font,
          point_size, text};
}

class PreloadTest : public EngineTest {
 protected:
  // A preloader over the test's asset folder.
  std::unique_ptr<Preloader> preloader(FakeDecoder::Log& log, Preloader::Mode mode,
                                       Fonts* fonts = nullptr) {
    return std::make_unique<Preloader>(std::make_unique<FakeDecoder>(log, fonts), *files, mode);
  }
};

TEST_F(PreloadTest, TheWorkerDecodesAheadAndTheCacheKnowsThePicturesWithoutReadingThem) {
  write_file("bg.png", std::string("16x8"));
  write_file("star.png", std::string("4x4-clear"));
  write_mp3("pop.mp3");
  FakeDecoder::Log log;
  auto preloader = this->preloader(log, Preloader::Mode::worker);
  preloader->want(
      {picture("bg.png"), picture("star.png"), {PreloadJob::Kind::sound, "pop.mp3", "pop.mp3"}});
  preloader->finish();
  preloader->collect(eng->textures());
  EXPECT_EQ(preloader->pending(), 0u);
  EXPECT_EQ(log.sounds, std::vector<std::string>{files->native_path("pop.mp3")});
  EXPECT_EQ(preloader->found_path("pop.mp3"), files->native_path("pop.mp3"));
  EXPECT_EQ(files->reads(), 2);  // each picture once, by the worker

  TextureCache& textures = eng->textures();
  ASSERT_EQ(textures.upload_queue().size(), 2u);
  const Texture& bg = textures.get("bg.png");  // the game asks: no file read, no error
  EXPECT_EQ(bg.width, 16);
  EXPECT_EQ(bg.height, 8);
  EXPECT_EQ(bg.state, Texture::State::decoded);
  EXPECT_TRUE(bg.opaque);
  EXPECT_FALSE(textures.get("star.png").opaque);
  EXPECT_EQ(files->reads(), 2);
  EXPECT_TRUE(lines_of("error").empty());

  // A renderer is handed the pixels decoded ahead; once it has them, the cache lets them go.
  const TextureCache::Handout handout = textures.pixels_for(bg.id);
  ASSERT_NE(handout.pixels, nullptr);
  EXPECT_FALSE(handout.decoded_now);
  textures.uploaded(bg.id);
  EXPECT_EQ(bg.state, Texture::State::resident);
  EXPECT_EQ(bg.pixels, nullptr);
  EXPECT_EQ(textures.upload_queue().size(), 1u);
}

TEST_F(PreloadTest, WithoutAWorkerNothingIsDecodedUntilTheLoopHasTimeThenOneJobAtATime) {
  write_file("a.png", std::string("2x2"));
  write_file("b.png", std::string("2x2-clear"));
  FakeDecoder::Log log;
  auto preloader = this->preloader(log, Preloader::Mode::idle);
  preloader->want({picture("a.png"), picture("b.png")});
  EXPECT_EQ(preloader->collect(eng->textures()), 0);
  EXPECT_TRUE(log.pictures.empty());

  EXPECT_TRUE(preloader->work_one());
  EXPECT_EQ(log.pictures, std::vector<std::string>{"2x2"});
  EXPECT_EQ(log.threads.front(), std::this_thread::get_id());
  EXPECT_EQ(preloader->collect(eng->textures()), 1);
  EXPECT_EQ(preloader->pending(), 1u);
  EXPECT_TRUE(preloader->work_one());
  EXPECT_FALSE(preloader->work_one());
}

TEST_F(PreloadTest, ANewWishDropsTheJobsNotStartedAndKeepsTheOneBeingDecoded) {
  write_file("spa.png", std::string("2x2 spa"));
  write_file("tray.png", std::string("2x2 tray"));
  write_file("dress.png", std::string("2x2 dress"));
  FakeDecoder::Log log;
  log.gate_open = false;
  auto preloader = this->preloader(log, Preloader::Mode::worker);
  preloader->want({picture("spa.png"), picture("tray.png")});
  {
    std::unique_lock<std::mutex> lock(log.mutex);  // the worker holds the first job
    log.arrived.wait(lock, [&] { return log.at_gate == 1; });
  }
  preloader->want({picture("spa.png"), picture("dress.png")});
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    log.gate_open = true;
  }
  log.opened.notify_all();
  preloader->finish();
  preloader->collect(eng->textures());
  std::sort(log.pictures.begin(), log.pictures.end());
  EXPECT_EQ(log.pictures, (std::vector<std::string>{"2x2 dress", "2x2 spa"}));
  EXPECT_EQ(eng->textures().lookup("tray.png"), nullptr);
}

TEST_F(PreloadTest, PicturesThatCannotBeDecodedAheadAreReportedOnlyWhenTheGameLoadsThem) {
  write_file("gone.png", std::string("no size here"));
  FakeDecoder::Log log;
  auto preloader = this->preloader(log, Preloader::Mode::idle);
  preloader->want({picture("gone.png"),
                   picture("nowhere.png"),
                   {PreloadJob::Kind::sound, "hush.mp3", "hush.mp3"}});
  preloader->finish();
  preloader->collect(eng->textures());
  EXPECT_EQ(log.pictures, std::vector<std::string>{"no size here"});  // no file: not tried
  EXPECT_TRUE(log.sounds.empty());
  EXPECT_EQ(preloader->found_path("hush.mp3"), "");
  EXPECT_EQ(eng->textures().lookup("gone.png"), nullptr);
  EXPECT_TRUE(lines_of("error").empty());

  EXPECT_TRUE(eng->textures().get("gone.png").placeholder);
  EXPECT_EQ(lines_of("error").size(), 1u);
}

// A label finds its line rendered ahead and is sized by it; a line that cannot be rendered is
// left for its label to render and report; a label made first keeps its own texture.
TEST_F(PreloadTest, LabelsTakeTheirLinesRenderedAheadAndRenderThemselvesWhatWasNot) {
  write_file("Marker_Felt.ttf", std::string("font"));
  const std::string font = "Marker_Felt.ttf";
  TextureCache& textures = eng->textures();
  const Label first("Play", "Marker_Felt.ttf", 40);
  EXPECT_EQ(fonts->renders, 1);

  FakeDecoder::Log log;
  auto preloader = this->preloader(log, Preloader::Mode::worker, fonts);
  preloader->want(
      {line(font, 45, "Welcome"), line("broken.ttf", 20, "Hello"), line(font, 40, "Play")});
  preloader->finish();
  EXPECT_EQ(preloader->collect(textures), 2);
  EXPECT_EQ(fonts->renders, 4);
  ASSERT_EQ(textures.upload_queue().size(), 1u);
  EXPECT_EQ(textures.find(textures.upload_queue().front())->name,
            Label::texture_key("Marker_Felt.ttf", 45, "Welcome"));
  EXPECT_EQ(textures.lookup(first.texture_key())->version, 0u);  // not replaced
  EXPECT_TRUE(lines_of("error").empty());

  const Label welcome("Welcome", "Marker_Felt.ttf", 45);
  EXPECT_EQ(welcome.content_size(), (Size{70, 45}));
  EXPECT_EQ(fonts->renders, 4);  // taken as it was rendered

  const Label hello("Hello", "Marker_Felt.ttf", 20);  // the game's font renders it here
  EXPECT_EQ(fonts->renders, 5);
  EXPECT_EQ(hello.content_size(), (Size{50, 20}));
}

// The policy every host shares: each scene that starts running keeps the textures its wish
// names, releases the rest, and asks only for what the cache does not hold yet.
TEST_F(PreloadTest, EachNewSceneKeepsWhatItWantsReleasesTheRestAndAsksOnlyForWhatIsMissing) {
  for (const char* name : {"menu.png", "shared.png", "next.png"}) {
    write_file(name, std::string("2x2 ") + name);
  }
  FakeDecoder::Log log;
  eng->set_preloader(preloader(log, Preloader::Mode::idle));
  eng->set_wish([](std::string_view scene) {
    PreloadWish wish;
    wish.pictures = scene == "menu" ? std::vector<std::string>{"menu.png", "shared.png"}
                                    : std::vector<std::string>{"shared.png", "next.png"};
    return wish;
  });
  TextureCache& textures = eng->textures();
  run_layer("menu");
  eng->preloader()->finish();
  eng->preloader()->collect(textures);
  const Texture& menu = *textures.lookup("menu.png");
  textures.pixels_for(menu.id);  // a renderer uploads the menu's picture
  textures.uploaded(menu.id);
  const std::uint32_t version = menu.version;

  run_layer("next");
  EXPECT_EQ(menu.state, Texture::State::released);
  EXPECT_NE(menu.version, version) << "renderers let go of what they hold";
  EXPECT_EQ(textures.lookup("shared.png")->state, Texture::State::decoded);
  eng->preloader()->finish();
  eng->preloader()->collect(textures);
  EXPECT_EQ(log.pictures,
            (std::vector<std::string>{"2x2 menu.png", "2x2 shared.png", "2x2 next.png"}));
  EXPECT_EQ(textures.upload_queue().size(), 2u);  // shared and next; the released one left it
}

// At a high content scale the worker decodes a picture's dense twin and sizes it by the 1x
// file's header, so the game finds the picture at its 1x size without reading it again.
TEST_F(PreloadTest, AtAHighContentScaleTheDenseTwinIsDecodedAheadAtThePicturesOwnSize) {
  std::filesystem::create_directories(std::filesystem::path(dir) / "2x");
  write_file("girl.png", make_png(10, 20));
  write_file("2x/girl.png", std::string("20x40"));
  TextureCache& textures = eng->textures();
  textures.set_content_scale(2);
  FakeDecoder::Log log;
  auto preloader = this->preloader(log, Preloader::Mode::idle);
  PreloadWish wish;
  wish.pictures = {"girl.png"};
  preloader->ask(wish, &textures);
  preloader->finish();
  preloader->collect(textures);
  EXPECT_EQ(log.pictures, std::vector<std::string>{"20x40"});

  const Texture& girl = textures.get("girl.png");
  EXPECT_EQ(files->reads(), 2);  // the 1x header and the dense pixels, both by the worker
  EXPECT_EQ(girl.width, 10);
  EXPECT_EQ(girl.height, 20);
  ASSERT_NE(girl.pixels, nullptr);
  EXPECT_EQ(girl.pixels->width, 20);
  EXPECT_EQ(girl.pixels->height, 40);
}

TEST_F(PreloadTest, DecodedPixelsThatDisagreeWithTheKnownPictureAreIgnored) {
  write_file("girl.png", make_png(10, 20));
  TextureCache& textures = eng->textures();
  const Texture& girl = textures.get("girl.png");
  const Texture& missing = textures.get("missing.png");  // a placeholder
  Image wrong;
  wrong.width = 20;
  wrong.height = 10;
  wrong.rgba.assign(20 * 10 * 4, 255);
  textures.adopt_decoded("girl.png", wrong, true, {10, 20});
  textures.adopt_decoded("missing.png", wrong, true, {20, 10});
  Image short_buffer = wrong;
  short_buffer.rgba.resize(12);
  textures.adopt_decoded("new.png", short_buffer, true, {20, 10});
  EXPECT_EQ(girl.pixels, nullptr);
  EXPECT_EQ(girl.state, Texture::State::named);
  EXPECT_EQ(missing.pixels.get(), &checker_image());
  EXPECT_EQ(textures.lookup("new.png"), nullptr);
  EXPECT_TRUE(textures.upload_queue().empty());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// The test's folder, with the files named in `away` still on their way.
class ArrivingFiles : public DirectoryFiles {
 public:
  ArrivingFiles(const std::string& dir, const std::set<std::string>& away)
      : DirectoryFiles(dir), away_(away) {}
  bool arrived(const std::string& name) override { return !away_.contains(name); }

 private:
  const std::set<std::string>& away_;
};

// The headless audio, with the music starts it was handed.
class MusicLog : public HeadlessAudio {
 public:
  explicit MusicLog(std::vector<std::string>& started) : started_(started) {}
  bool play_music(const std::string& path, bool loop) override {
    started_.push_back(std::filesystem::path(path).filename().string());
    return HeadlessAudio::play_music(path, loop);
  }

 private:
  std::vector<std::string>& started_;
};

// An engine as on a page still fetching its files: those in `away` have not arrived, each
// screen wishes for `wish`, the view has `frame` pixels, and the preloader decodes in idle time.
class ArrivalTest : public PreloadTest {
 protected:
  void start(Size frame, std::vector<std::string>* started = nullptr) {
    eng.reset();
    auto t = std::make_unique<MemoryTrace>();
    trace = t.get();
    Services s = make_headless_services(dir, std::move(t), std::make_unique<FakeFonts>());
    s.files = std::make_unique<ArrivingFiles>(dir, away);
    if (started) s.audio = std::make_unique<MusicLog>(*started);
    eng = std::make_unique<Engine>(std::move(s));
    eng->loop().set_view(std::make_unique<View>("test", frame));
    eng->set_preloader(std::make_unique<Preloader>(std::make_unique<FakeDecoder>(log), eng->files(),
                                                   Preloader::Mode::idle));
    eng->set_wish([this](std::string_view) { return wish; });
  }

  std::set<std::string> away;
  PreloadWish wish;
  FakeDecoder::Log log;
};

// As on a page still fetching its files: what has not arrived is left out of the keeping ahead
// and the music waits for its file; files_arrived() asks again and starts it, the trace as
// everywhere else.
TEST_F(ArrivalTest, FilesStillOnTheirWayAreAskedForAndTheMusicStartedOnceTheyArrive) {
  write_file("here.png", std::string("2x2"));
  write_file("away.png", std::string("4x4"));
  write_mp3("pop.mp3");
  write_mp3("tune.mp3");
  away = {"away.png", "pop.mp3", "tune.mp3"};
  wish.pictures = {"here.png", "away.png"};
  wish.sounds = {"pop.mp3"};
  std::vector<std::string> started;
  start({768, 1024}, &started);

  run_layer("menu");
  eng->preload_music("tune.mp3");
  eng->play_music("tune.mp3", true);
  eng->preloader()->finish();
  EXPECT_EQ(log.pictures, std::vector<std::string>{"2x2"});
  EXPECT_TRUE(log.sounds.empty());
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(count("music tune.mp3"), 1);

  away.clear();
  eng->files_arrived();
  eng->preloader()->finish();
  EXPECT_EQ(log.pictures, (std::vector<std::string>{"2x2", "4x4"}));
  EXPECT_EQ(log.sounds.size(), 1u);
  EXPECT_EQ(started, std::vector<std::string>{"tune.mp3"});
  EXPECT_EQ(count("music tune.mp3"), 1);
  EXPECT_TRUE(lines_of("error").empty());
}

// On a dense screen whose twins come after the 1x pictures (a page fetches them behind the
// first frame): a picture drawn from its 1x file takes its twin's pixels once the twin has
// arrived, as a new version for the renderer to upload; one whose twin is still away is left as
// it is, and a picture already sharp is not decoded again.
TEST_F(ArrivalTest, PicturesDrawnAt1xTakeTheirTwinsOnceTheTwinsArrive) {
  std::filesystem::create_directories(std::filesystem::path(dir) / "2x");
  write_file("girl.png", make_png(10, 20));
  write_file("bag.png", make_png(4, 4));
  away = {"2x/girl.png", "2x/bag.png"};
  start({1536, 2048});
  run_layer("menu");
  TextureCache& textures = eng->textures();
  ASSERT_TRUE(textures.high_density());
  // The first frame draws both from their 1x files, decoded where they are drawn.
  std::vector<const Texture*> drawn;
  for (const char* name : {"girl.png", "bag.png"}) {
    const Texture& t = textures.get(name);
    ASSERT_NE(textures.pixels_for(t.id).pixels, nullptr);
    textures.uploaded(t.id);
    EXPECT_FALSE(t.dense) << name;
    drawn.push_back(&t);
  }
  const Texture& girl = *drawn[0];
  const Texture& bag = *drawn[1];
  const std::uint32_t girl_1x = girl.version;
  const std::uint32_t bag_1x = bag.version;
  wish.pictures = {"girl.png", "bag.png"};

  write_file("2x/girl.png", std::string("20x40"));
  away.erase("2x/girl.png");
  eng->files_arrived();
  eng->preloader()->finish();
  eng->preloader()->collect(textures);
  EXPECT_EQ(log.pictures, std::vector<std::string>{"20x40"});  // the twin alone, not the 1x again
  EXPECT_TRUE(girl.dense);
  EXPECT_GT(girl.version, girl_1x);
  EXPECT_EQ(girl.width, 10);  // the picture's size, hit boxes and layout stay
  ASSERT_NE(girl.pixels, nullptr);
  EXPECT_EQ(girl.pixels->width, 20);
  EXPECT_EQ(textures.upload_queue(), std::deque<TextureId>{girl.id});
  EXPECT_EQ(bag.version, bag_1x);
  EXPECT_EQ(bag.state, Texture::State::resident);

  // Uploaded, the sharp picture is asked for no more.
  textures.uploaded(girl.id);
  eng->files_arrived();
  eng->preloader()->finish();
  EXPECT_EQ(log.pictures.size(), 1u);
  EXPECT_TRUE(lines_of("error").empty());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Keeping ahead around a pick: a mode select ("mode") that opens its activities ("spa", "dress")
// only after a pick it announces (Engine::expect_scene), so it holds their pictures as file
// bytes; Home ("menu") opens at once, so it is held decoded.
class PickTest : public PreloadTest {
 protected:
  PickTest() {
    for (const char* name : {"menu.png", "mode.png", "spa.png", "dress.png"})
      write_file(name, make_png(8, 4));
    eng->set_preloader(preloader(log, Preloader::Mode::idle));
    eng->set_wish([](std::string_view scene) {
      PreloadWish wish;
      if (scene == "mode") {
        wish.pictures = {"mode.png", "menu.png"};
        wish.held = {"spa.png", "dress.png"};
      } else {
        wish.pictures = {std::string(scene) + ".png", "mode.png"};
      }
      return wish;
    });
  }
  // Lets the preloader finish what it was asked for and hands it to the cache.
  void settle() {
    eng->preloader()->finish();
    eng->preloader()->collect(eng->textures());
  }
  const Texture* texture(const std::string& name) { return eng->textures().lookup(name); }
  // Holds its pixels (decoded, ready to upload), only its file bytes, or neither.
  enum class Held { pixels, bytes, nothing };
  Held held(const std::string& name) {
    const Texture* t = texture(name);
    if (t && t->pixels) return Held::pixels;
    return t && t->bytes ? Held::bytes : Held::nothing;
  }
  FakeDecoder::Log log;
};

TEST_F(PickTest, TheActivitiesAreHeldAsFileBytesUntilThePickThenOnlyThePickedOneIsDecoded) {
  run_layer("mode");
  settle();
  EXPECT_EQ(held("mode.png"), Held::pixels);
  EXPECT_EQ(held("menu.png"), Held::pixels);  // Home opens at once
  EXPECT_EQ(held("spa.png"), Held::bytes);
  EXPECT_EQ(held("dress.png"), Held::bytes);
  EXPECT_EQ(texture("spa.png")->state, Texture::State::named);
  EXPECT_EQ(log.pictures, (std::vector<std::string>{"png 8x4", "png 8x4"}));
  const TextureCache::Held cached = eng->textures().held_bytes();
  EXPECT_EQ(cached.bytes, 2 * make_png(8, 4).size());
  EXPECT_EQ(cached.pixels, 2u * 8 * 4 * 4);
  const int reads = files->reads();

  eng->expect_scene("spa");
  EXPECT_EQ(held("dress.png"), Held::nothing) << "the screen not picked keeps nothing";
  EXPECT_EQ(texture("dress.png")->state, Texture::State::released);
  settle();
  EXPECT_EQ(held("spa.png"), Held::pixels);
  EXPECT_EQ(files->reads(), reads) << "decoded from the bytes held, not read again";
  EXPECT_EQ(held("mode.png"), Held::pixels);  // the mode select still runs
  EXPECT_EQ(held("menu.png"), Held::pixels);  // and Home still opens at once

  // The pick lands on a screen whose picture is ready to draw.
  run_layer("spa");
  const Texture& spa = eng->textures().get("spa.png");
  EXPECT_EQ(spa.state, Texture::State::decoded);
  EXPECT_FALSE(eng->textures().pixels_for(spa.id).decoded_now);
  EXPECT_EQ(files->reads(), reads);
  EXPECT_TRUE(lines_of("error").empty());
}

// The same pick at a high content scale holds the dense twins' bytes, and the picked screen's
// picture is decoded from them at twice its size.
TEST_F(PickTest, AtAHighContentScaleTheBytesHeldAreTheDenseTwins) {
  std::filesystem::create_directories(std::filesystem::path(dir) / "2x");
  for (const char* name : {"menu.png", "mode.png", "spa.png", "dress.png"})
    write_file(std::string("2x/") + name, make_png(16, 8));
  // A window of two pixels a design point: the scene that begins takes the scale from it.
  eng->loop().view()->set_design_resolution({768, 1024}, View::Policy::exact_fit);
  eng->set_window_pixels({1536, 2048});
  run_layer("mode");
  settle();
  EXPECT_EQ(texture("spa.png")->bytes->size(), make_png(16, 8).size());
  EXPECT_TRUE(texture("spa.png")->dense_bytes);
  EXPECT_EQ(texture("spa.png")->width, 8) << "the picture keeps its 1x size";
  const int reads = files->reads();
  eng->expect_scene("spa");
  settle();
  EXPECT_EQ(files->reads(), reads);
  ASSERT_EQ(held("spa.png"), Held::pixels);
  EXPECT_EQ(texture("spa.png")->pixels->width, 16);
}

TEST_F(PickTest, APickBeforeTheBytesArriveStillLandsDecodedAndTheOtherScreenIsNeverRead) {
  run_layer("mode");
  eng->expect_scene("spa");  // nothing was read yet
  settle();
  EXPECT_EQ(held("spa.png"), Held::pixels);
  EXPECT_EQ(texture("dress.png"), nullptr);
  EXPECT_EQ(files->reads(), 3);  // mode, menu and spa, each once
  run_layer("spa");
  EXPECT_EQ(eng->textures().get("spa.png").state, Texture::State::decoded);
}

// Home (or Back) at any moment of a pick: the main menu keeps nothing of the activities, not even
// a decode that finishes after it opened.
struct LeaveMoment {
  const char* name;
  bool bytes_held;     // the mode select's bytes were read before the pick
  bool picked;         // the pick was made
  int decoded_of_spa;  // picture jobs run after the pick, not handed to the cache yet
  bool handed;         // what was done was handed to the cache before leaving
};

void PrintTo(const LeaveMoment& m, std::ostream* os) { *os << m.name; }

class LeaveTest : public PickTest, public ::testing::WithParamInterface<LeaveMoment> {};

TEST_P(LeaveTest, TheMainMenuKeepsNothingOfTheActivities) {
  const LeaveMoment& m = GetParam();
  run_layer("mode");
  if (m.bytes_held) settle();
  if (m.picked) eng->expect_scene("spa");
  for (int i = 0; i < m.decoded_of_spa; ++i) eng->preloader()->work_one();
  if (m.handed) eng->preloader()->collect(eng->textures());

  run_layer("menu");
  settle();
  for (const char* activity : {"spa.png", "dress.png"}) {
    EXPECT_EQ(held(activity), Held::nothing) << activity;
    const auto& queue = eng->textures().upload_queue();
    const Texture* t = texture(activity);
    EXPECT_TRUE(!t || std::find(queue.begin(), queue.end(), t->id) == queue.end()) << activity;
  }
  EXPECT_EQ(eng->textures().held_bytes().bytes, 0u);
  EXPECT_EQ(held("menu.png"), Held::pixels);
  EXPECT_EQ(held("mode.png"), Held::pixels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Moments, LeaveTest, ::testing::Values(
    // name, bytes held, picked, spa's decodes run, handed to the cache
    LeaveMoment{"BeforeAnythingWasRead", false, false, 0, false},
    LeaveMoment{"WithTheBytesHeld",      true,  false, 0, false},
    LeaveMoment{"RightAfterThePick",     true,  true,  0, false},
    LeaveMoment{"WhileSpaIsDecoded",     true,  true,  1, false},
    LeaveMoment{"WithSpaDecoded",        true,  true,  1, true},
    LeaveMoment{"PickedBeforeTheBytes",  false, true,  1, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Back from an activity to the mode select: the activity's pictures, drawn until now, go back to
// being held as file bytes, and a renderer lets go of them.
TEST_F(PickTest, BackAtTheModeSelectAnActivitysPicturesAreHeldAsBytesAgain) {
  run_layer("mode");
  eng->expect_scene("spa");
  settle();
  run_layer("spa");
  TextureCache& textures = eng->textures();
  const Texture& spa = textures.get("spa.png");
  textures.pixels_for(spa.id);
  textures.uploaded(spa.id);
  const std::uint32_t version = spa.version;

  run_layer("mode");
  EXPECT_EQ(spa.state, Texture::State::released);
  EXPECT_NE(spa.version, version) << "renderers let go of what they hold";
  settle();
  EXPECT_EQ(held("spa.png"), Held::bytes);
  EXPECT_EQ(held("dress.png"), Held::bytes);
  EXPECT_EQ(spa.state, Texture::State::named);
}

// A screen ("face") that shows one of its shades at a time holds the others as file bytes and
// says which it shows now or soon (Engine::show_held); the mode select ("mode") before it holds
// all of them as bytes.
class ShadeTest : public PickTest {
 protected:
  ShadeTest() {
    for (const char* name : {"face.png", "lips1.png", "lips2.png", "lips3.png"})
      write_file(name, make_png(8, 4));
    eng->set_wish([](std::string_view scene) {
      PreloadWish wish;
      if (scene == "face") {
        wish.pictures = {"face.png", "lips1.png"};
        wish.held = {"lips2.png", "lips3.png"};
      } else {
        wish.held = {"face.png", "lips1.png", "lips2.png", "lips3.png"};
      }
      return wish;
    });
  }
  // A renderer draws `name`: what it is handed, and then it holds it.
  TextureCache::Handout draw(const std::string& name) {
    TextureCache& textures = eng->textures();
    const Texture& t = textures.get(name);
    TextureCache::Handout out = textures.pixels_for(t.id);
    textures.uploaded(t.id);
    return out;
  }
};

TEST_F(ShadeTest, ThePickedShadeIsDecodedFromItsBytesAndTheOneLeftGoesBackToBytes) {
  run_layer("mode");
  settle();
  eng->expect_scene("face");
  settle();
  EXPECT_EQ(held("face.png"), Held::pixels);
  EXPECT_EQ(held("lips1.png"), Held::pixels);
  EXPECT_EQ(held("lips2.png"), Held::bytes) << "the expected screen's shades stay held";
  EXPECT_EQ(held("lips3.png"), Held::bytes);
  const int reads = files->reads();

  // Said while the screen is built, before it begins: shade 2 is the one picked.
  eng->show_held("face", {"lips1.png", "lips2.png"});
  run_layer("face");
  settle();
  EXPECT_EQ(held("lips2.png"), Held::pixels);
  EXPECT_EQ(held("lips3.png"), Held::bytes);
  EXPECT_EQ(files->reads(), reads) << "decoded from the bytes held, not read again";
  EXPECT_FALSE(draw("lips2.png").decoded_now);
  const std::uint32_t version = texture("lips2.png")->version;

  eng->show_held("face", {"lips3.png"});  // shade 3 on, shade 2 gone from the face
  EXPECT_NE(texture("lips2.png")->version, version) << "renderers let go of it";
  settle();
  EXPECT_EQ(held("lips2.png"), Held::bytes);
  EXPECT_EQ(held("lips3.png"), Held::pixels);
  EXPECT_EQ(held("lips1.png"), Held::pixels) << "a shade the screen draws anyway stays decoded";

  // The next screen drops the list: back at the face, its shades are held as bytes again.
  run_layer("mode");
  run_layer("face");
  settle();
  EXPECT_EQ(held("lips3.png"), Held::bytes);
  EXPECT_TRUE(lines_of("error").empty());
}

// A child faster than the preloader: the shade is drawn right, whatever the decode had done.
struct ShadeMoment {
  const char* name;
  bool bytes_held;  // the bytes were read before the pick
  int jobs_run;     // preloader jobs run after the pick, not handed to the cache yet
};

void PrintTo(const ShadeMoment& m, std::ostream* os) { *os << m.name; }

class FastShadeTest : public ShadeTest, public ::testing::WithParamInterface<ShadeMoment> {};

TEST_P(FastShadeTest, AShadeDrawnBeforeItsDecodeLandsIsDrawnFromItsOwnFile) {
  const ShadeMoment& m = GetParam();
  run_layer("face");
  if (m.bytes_held) settle();
  eng->show_held("face", {"lips2.png"});
  for (int i = 0; i < m.jobs_run; ++i) eng->preloader()->work_one();

  const TextureCache::Handout drawn = draw("lips2.png");
  ASSERT_NE(drawn.pixels, nullptr);
  EXPECT_EQ(drawn.pixels->width, 8);
  EXPECT_EQ(drawn.pixels->height, 4);
  EXPECT_FALSE(texture("lips2.png")->placeholder);
  settle();  // a decode landing late changes nothing
  EXPECT_EQ(texture("lips2.png")->state, Texture::State::resident);
  const auto& queue = eng->textures().upload_queue();
  EXPECT_EQ(std::find(queue.begin(), queue.end(), texture("lips2.png")->id), queue.end());
  EXPECT_TRUE(lines_of("error").empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Moments, FastShadeTest, ::testing::Values(
    // name, bytes held, jobs run after the pick
    ShadeMoment{"BeforeAnyBytes",        false, 0},
    ShadeMoment{"WithTheBytesHeld",      true,  0},
    ShadeMoment{"WhileItIsDecoded",      true,  1},
    ShadeMoment{"PickedBeforeTheBytes",  false, 3}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace eng::test

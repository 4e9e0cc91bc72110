// Decoding ahead: a worker (or idle time) decodes what a screen will want, the texture cache
// adopts the pixels without reading the files again, a newer wish drops jobs not started, and a
// picture that cannot be decoded is left for the cache to report when the game loads it; lines
// of text rendered ahead become the textures their labels take.
#include "engine/runtime/preload.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/runtime/textures.h"
#include "engine/scene/label.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

// Decodes "NAME-WxH[-clear]" paths into W x H pictures (opaque unless "-clear"), fails on any
// other path, and records what it did and on which thread. A closed gate holds every decode.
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

  std::optional<Image> decode_picture(const std::string& path) override {
    wait_for_gate(path, log_.pictures);
    int w = 0, h = 0;
    if (std::sscanf(path.c_str(), "%*[^-]-%dx%d", &w, &h) != 2) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
    if (path.find("-clear") != std::string::npos) image.rgba[3] = 0;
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

PreloadJob picture(const std::string& name, const std::string& path) {
  return {PreloadJob::Kind::picture, name, path};
}

PreloadJob line(const std::string& font_path, int point_size, const std::string& text) {
  return {PreloadJob::Kind::line, Label::texture_key("Marker_Felt.ttf", point_size, text),
          font_path, point_size, text};
}

using PreloadTest = EngineTest;

TEST_F(PreloadTest, TheWorkerDecodesAheadAndTheCacheKnowsThePicturesWithoutReadingThem) {
  FakeDecoder::Log log;
  Preloader preloader(std::make_unique<FakeDecoder>(log), Preloader::Mode::worker);
  preloader.want({picture("bg.png", "bg-16x8"),
                  picture("star.png", "star-4x4-clear"),
                  {PreloadJob::Kind::sound, "pop.mp3", "pop.mp3"}});
  preloader.finish();
  preloader.collect(eng->textures());
  EXPECT_EQ(preloader.pending(), 0u);
  EXPECT_EQ(log.sounds, std::vector<std::string>{"pop.mp3"});

  TextureCache& textures = eng->textures();
  ASSERT_EQ(textures.waiting_upload().size(), 2u);
  const Texture& bg = textures.get("bg.png");  // the game asks: no file read, no error
  EXPECT_EQ(bg.width, 16);
  EXPECT_EQ(bg.height, 8);
  EXPECT_TRUE(bg.opaque);
  EXPECT_FALSE(textures.get("star.png").opaque);
  EXPECT_EQ(files->reads(), 0);
  EXPECT_TRUE(lines_of("error").empty());

  // A renderer takes the pixels once; after that the texture waits for nothing.
  EXPECT_NE(textures.take_decoded(bg.id), nullptr);
  EXPECT_EQ(textures.take_decoded(bg.id), nullptr);
  EXPECT_EQ(textures.waiting_upload().size(), 1u);
}

TEST_F(PreloadTest, WithoutAWorkerNothingIsDecodedUntilTheLoopHasTimeThenOneJobAtATime) {
  FakeDecoder::Log log;
  Preloader preloader(std::make_unique<FakeDecoder>(log), Preloader::Mode::idle);
  preloader.want({picture("a.png", "a-2x2"), picture("b.png", "b-2x2")});
  EXPECT_EQ(preloader.collect(eng->textures()), 0);
  EXPECT_TRUE(log.pictures.empty());

  EXPECT_TRUE(preloader.work_one());
  EXPECT_EQ(log.pictures, std::vector<std::string>{"a-2x2"});
  EXPECT_EQ(log.threads.front(), std::this_thread::get_id());
  EXPECT_EQ(preloader.collect(eng->textures()), 1);
  EXPECT_EQ(preloader.pending(), 1u);
  EXPECT_TRUE(preloader.work_one());
  EXPECT_FALSE(preloader.work_one());
}

TEST_F(PreloadTest, ANewWishDropsTheJobsNotStartedAndKeepsTheOneBeingDecoded) {
  FakeDecoder::Log log;
  log.gate_open = false;
  Preloader preloader(std::make_unique<FakeDecoder>(log), Preloader::Mode::worker);
  preloader.want({picture("spa.png", "spa-2x2"), picture("tray.png", "tray-2x2")});
  {
    std::unique_lock<std::mutex> lock(log.mutex);  // the worker holds the first job
    log.arrived.wait(lock, [&] { return log.at_gate == 1; });
  }
  preloader.want({picture("spa.png", "spa-2x2"), picture("dress.png", "dress-2x2")});
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    log.gate_open = true;
  }
  log.opened.notify_all();
  preloader.finish();
  preloader.collect(eng->textures());
  std::sort(log.pictures.begin(), log.pictures.end());
  EXPECT_EQ(log.pictures, (std::vector<std::string>{"dress-2x2", "spa-2x2"}));
  EXPECT_EQ(eng->textures().lookup("tray.png"), nullptr);
}

TEST_F(PreloadTest, PicturesThatCannotBeDecodedAheadAreReportedOnlyWhenTheGameLoadsThem) {
  FakeDecoder::Log log;
  Preloader preloader(std::make_unique<FakeDecoder>(log), Preloader::Mode::idle);
  preloader.want({picture("gone.png", "no size here"), picture("nowhere.png", "")});
  preloader.finish();
  preloader.collect(eng->textures());
  EXPECT_EQ(log.pictures, std::vector<std::string>{"no size here"});  // no path: not tried
  EXPECT_EQ(eng->textures().lookup("gone.png"), nullptr);
  EXPECT_TRUE(lines_of("error").empty());

  EXPECT_TRUE(eng->textures().get("gone.png").placeholder);
  EXPECT_EQ(lines_of("error").size(), 1u);
}

// A label finds its line rendered ahead and is sized by it; a line that cannot be rendered is
// left for its label to render and report; a label made first keeps its own texture.
TEST_F(PreloadTest, LabelsTakeTheirLinesRenderedAheadAndRenderThemselvesWhatWasNot) {
  write_file("Marker_Felt.ttf", std::string("font"));
  const std::string font = files->native_path("Marker_Felt.ttf");
  TextureCache& textures = eng->textures();
  const Label first("Play", "Marker_Felt.ttf", 40);
  EXPECT_EQ(fonts->renders, 1);

  FakeDecoder::Log log;
  Preloader preloader(std::make_unique<FakeDecoder>(log, fonts), Preloader::Mode::worker);
  preloader.want(
      {line(font, 45, "Welcome"), line("/fonts/broken.ttf", 20, "Hello"), line(font, 40, "Play")});
  preloader.finish();
  EXPECT_EQ(preloader.collect(textures), 2);
  EXPECT_EQ(fonts->renders, 4);
  ASSERT_EQ(textures.waiting_upload().size(), 1u);
  EXPECT_EQ(textures.find(textures.waiting_upload().front())->name,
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

TEST_F(PreloadTest, DecodedPixelsThatDisagreeWithTheKnownPictureAreIgnored) {
  write_file("girl.png", make_png(10, 20));
  TextureCache& textures = eng->textures();
  const Texture& girl = textures.get("girl.png");
  const Texture& missing = textures.get("missing.png");  // a placeholder
  Image wrong;
  wrong.width = 20;
  wrong.height = 10;
  wrong.rgba.assign(20 * 10 * 4, 255);
  textures.adopt_decoded("girl.png", wrong, true);
  textures.adopt_decoded("missing.png", wrong, true);
  Image short_buffer = wrong;
  short_buffer.rgba.resize(12);
  textures.adopt_decoded("new.png", short_buffer, true);
  EXPECT_EQ(girl.decoded, nullptr);
  EXPECT_EQ(missing.decoded, nullptr);
  EXPECT_EQ(textures.lookup("new.png"), nullptr);
  EXPECT_TRUE(textures.waiting_upload().empty());
}

}  // namespace
}  // namespace eng::test

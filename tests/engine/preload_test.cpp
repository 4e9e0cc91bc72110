// Decoding ahead: a worker (or idle time) decodes what a screen will want, the texture cache
// adopts the pixels without reading the files again, a newer wish drops jobs not started, and a
// picture that cannot be decoded is left for the cache to report when the game loads it.
#include "engine/runtime/preload.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/runtime/textures.h"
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
    std::vector<std::string> pictures, sounds;
    std::vector<std::thread::id> threads;
  };
  explicit FakeDecoder(Log& log) : log_(log) {}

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
};

PreloadJob picture(const std::string& name, const std::string& path) {
  return {PreloadJob::Kind::picture, name, path};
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
  ASSERT_EQ(textures.decoded_waiting().size(), 2u);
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
  EXPECT_EQ(textures.decoded_waiting().size(), 1u);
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
  EXPECT_TRUE(textures.decoded_waiting().empty());
}

}  // namespace
}  // namespace eng::test

// The engine's audio and host entry points over the headless backend: what they trace, and the
// one error line for a file that is missing or is not a sound; the trace sinks' line format.
#include <sstream>

#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using AudioHostTest = EngineTest;

TEST_F(AudioHostTest, SoundsAreTracedByTheGamesFileName) {
  write_mp3("Rezorurev_main.mp3");
  write_mp3("click.mp3");
  write_file("noise.mp3", std::string("RIFF...."));
  eng->preload_music("Rezorurev_main.mp3");
  eng->play_music("Rezorurev_main.mp3", true);
  eng->set_music_volume(0.5f);
  eng->set_effects_volume(1.0f);
  EXPECT_GT(eng->play_effect("click.mp3"), 0);
  int loop = eng->play_effect("click.mp3", true);
  EXPECT_GT(loop, 0);
  eng->stop_effect(loop);
  eng->stop_all_effects();
  EXPECT_EQ(eng->play_effect("gone.mp3"), 0);
  EXPECT_EQ(eng->play_effect("gone.mp3"), 0);
  EXPECT_EQ(eng->play_effect("noise.mp3"), 0);
  EXPECT_EQ(trace->lines(),
            (std::vector<std::string>{"0 music Rezorurev_main.mp3", "0 volume music 0.5",
                                      "0 volume sfx 1", "0 sfx click.mp3", "0 sfx-loop click.mp3",
                                      "0 sfx-stop-all", "0 error audio: cannot find gone.mp3",
                                      "0 sfx noise.mp3", "0 error audio: cannot play noise.mp3"}));
}

TEST_F(AudioHostTest, HostCallsAreTracedOnlyWhenTheMethodExists) {
  EXPECT_TRUE(eng->call_host("org/example/App", "extiDialog", "()V"));
  EXPECT_EQ(lines_of("bridge"), (std::vector<std::string>{"0 extiDialog"}));

  auto t = std::make_unique<MemoryTrace>();
  MemoryTrace* lines = t.get();
  eng.reset();
  Services s = make_headless_services(dir, std::move(t), nullptr);
  s.host = std::make_unique<HeadlessHost>(std::set<std::string>{"showFullAd"});
  Engine e(std::move(s));
  EXPECT_FALSE(e.call_host("org/example/App", "showFullAd", "()V"));
  EXPECT_TRUE(lines->lines().empty());
}

TEST_F(AudioHostTest, ErrorsAreReportedOncePerMessage) {
  eng->error("image", "cannot read a.png");
  eng->error("image", "cannot read a.png");
  eng->error("font", "cannot read a.png");
  eng->log("x= 1.000000  y = 2.000000");
  EXPECT_EQ(trace->lines(), (std::vector<std::string>{"0 error image: cannot read a.png",
                                                      "0 error font: cannot read a.png",
                                                      "0 log x= 1.000000  y = 2.000000"}));
}

TEST(StreamTraceTest, WritesOneLineAnEvent) {
  std::ostringstream out;
  StreamTrace sink(out);
  sink.event(12, "sfx-stop-all", "");
  sink.event(13, "sfx", "I like it.mp3");
  EXPECT_EQ(out.str(), "12 sfx-stop-all\n13 sfx I like it.mp3\n");
}

TEST(DirectoryFilesTest, NamesCannotLeaveTheFolder) {
  DirectoryFiles files("/tmp/assets/");
  EXPECT_EQ(files.native_path("snow.plist"), "/tmp/assets/snow.plist");
  for (const char* bad : {"/etc/passwd", "../secret", "a/../../b", "", ".."}) {
    EXPECT_EQ(files.native_path(bad), "") << bad;
    EXPECT_FALSE(files.read(bad)) << bad;
  }
  EXPECT_EQ(files.native_path("..name.png"), "/tmp/assets/..name.png");
}

}  // namespace
}  // namespace eng::test

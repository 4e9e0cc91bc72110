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

// Files built as a decoder meets them: a frame's header gives its length, and the next frame
// must start there with the same version, layer and sample rate.
using Bytes = std::vector<std::uint8_t>;
Bytes frame(std::initializer_list<std::uint8_t> header, std::size_t length) {
  Bytes b(header);
  b.resize(length);
  return b;
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// An ID3v2 tag of `size` bytes after its header, the size written synchsafe; flag 0x10 adds a
// 10-byte footer.
Bytes id3(int version, std::uint32_t size, std::uint8_t flags = 0) {
  Bytes tag = {'I', 'D', '3', static_cast<std::uint8_t>(version), 0, flags};
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back((size >> shift) & 0x7F);
  tag.resize(10 + size + (flags & 0x10 ? 10 : 0), 'x');
  return tag;
}

TEST_F(AudioHostTest, OnlyAStreamOfFramesADecoderWouldPlayCountsAsASound) {
  const Bytes mpeg1 = frame({0xFF, 0xFB, 0x90, 0x00}, 417);   // Layer III, 128 kbit/s, 44.1 kHz
  const Bytes padded = frame({0xFF, 0xFB, 0x92, 0x00}, 418);  // the same with its padding byte
  const Bytes mpeg2 = frame({0xFF, 0xF3, 0x90, 0x00}, 261);   // MPEG-2 Layer III, 80k, 22.05 kHz
  const Bytes layer2 = frame({0xFF, 0xFD, 0x90, 0x00}, 522);  // MPEG-1 Layer II, 160k, 44.1 kHz
  const Bytes layer1 = frame({0xFF, 0xFF, 0x90, 0x00}, 312);  // MPEG-1 Layer I, 288k, 44.1 kHz
  Bytes sync_only;
  for (int i = 0; i < 4096; ++i) sync_only = sync_only + Bytes{0xFF, 0xFB, 0x90, 0x00};
  const struct {
    const char* name;
    Bytes bytes;
    bool playable;
  } cases[] = {
      {"two frames", mpeg1 + mpeg1, true},
      {"a padded frame, then one", padded + mpeg1, true},
      {"MPEG-2 frames", mpeg2 + mpeg2, true},
      {"Layer II frames", layer2 + layer2, true},
      {"Layer I frames", layer1 + layer1, true},
      // 257 bytes written synchsafe as 02 01; read as a plain number it would be 513
      {"an ID3v2.3 tag, then frames", id3(3, 257) + mpeg1 + mpeg1, true},
      {"an ID3v2.4 tag with a footer, then frames", id3(4, 40, 0x10) + mpeg1 + mpeg1, true},
      {"ID3 and text", text("ID3 this is only a tag with no sound after it"), false},
      {"a tag whose size is not synchsafe", text("ID3\3\0\0\x80\0\0\0") + mpeg1 + mpeg1, false},
      {"a tag, then text", id3(3, 20) + text("no frame follows the tag at all"), false},
      {"frame headers repeated with no frame between", sync_only, false},
      {"one frame and nothing after it", mpeg1, false},
      {"a frame cut short", mpeg1 + Bytes{0xFF, 0xFB}, false},
      {"a frame, then a different sample rate", mpeg1 + frame({0xFF, 0xFB, 0x94, 0x00}, 384),
       false},
      {"a frame, then noise", mpeg1 + text("noise noise noise"), false},
      {"reserved version", frame({0xFF, 0xEB, 0x90, 0x00}, 417) + mpeg1, false},
      {"reserved layer", frame({0xFF, 0xF9, 0x90, 0x00}, 417) + mpeg1, false},
      {"free-format bit rate", frame({0xFF, 0xFB, 0x00, 0x00}, 417) + mpeg1, false},
      {"bad bit rate", frame({0xFF, 0xFB, 0xF0, 0x00}, 417) + mpeg1, false},
      {"reserved sample rate", frame({0xFF, 0xFB, 0x9C, 0x00}, 417) + mpeg1, false},
      {"a WAV file", text("RIFF\x24\0\0\0WAVEfmt ") + mpeg1 + mpeg1, false},
      {"three bytes", text("ID3"), false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("case.mp3", c.bytes);
    EXPECT_EQ(HeadlessAudio::looks_like_mp3(dir + "/case.mp3"), c.playable);
  }
}

// What the game does with the two kinds of non-sound that once passed: it says so once, and the
// effect plays nothing.
TEST_F(AudioHostTest, NonSoundsWithAnMp3LookAreRefusedWithAnErrorLine) {
  write_file("tag_only.mp3", std::string("ID3 and then some text"));
  Bytes sync_only;
  for (int i = 0; i < 1024; ++i) sync_only = sync_only + Bytes{0xFF, 0xFB, 0x90, 0x00};
  write_file("sync_only.mp3", sync_only);
  EXPECT_EQ(eng->play_effect("tag_only.mp3"), 0);
  EXPECT_EQ(eng->play_effect("sync_only.mp3", true), 0);
  eng->play_music("tag_only.mp3", true);
  EXPECT_EQ(lines_of("error"), (std::vector<std::string>{"0 audio: cannot play tag_only.mp3",
                                                         "0 audio: cannot play sync_only.mp3"}));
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

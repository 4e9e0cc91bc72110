// Asset files from a folder: an entry carrying an asset's name that is not a regular file (a
// folder, a FIFO) reads as missing, so launch neither dies nor blocks, and the game goes on with
// the placeholder and one error line. A file larger than any asset is refused too.
#include <sys/stat.h>
#include <unistd.h>

#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using FilesTest = EngineTest;

TEST_F(FilesTest, FoldersAndFifosNamedLikeAssetsReadAsMissing) {
  ASSERT_EQ(mkdir((dir + "/girl.png").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir + "/CMakeFiles").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir + "/dress.png").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir + "/click.mp3").c_str(), 0644), 0);
  for (const char* name : {"girl.png", "dress.png", ".", "CMakeFiles"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files->read(name));
    EXPECT_FALSE(files->size(name));
    EXPECT_EQ(files->native_path(name), "");
  }
  EXPECT_EQ(files->native_path("not_there.png"), dir + "/not_there.png");

  // A particle description naming a folder as its texture, as a damaged install might.
  const std::string head =
      "<plist><dict><key>maxParticles</key><real>5</real><key>textureFileName</key><string>";
  for (const char* texture : {".", "CMakeFiles"}) {
    write_file(texture[0] == '.' ? "dot.plist" : "dot2.plist",
               head + texture + "</string></dict></plist>");
  }

  Layer* layer = run_layer();
  for (const char* name : {"girl.png", "dress.png"}) {
    Sprite* s = layer->add_child(Sprite::create(name));
    EXPECT_TRUE(s->texture().placeholder) << name;
  }
  for (const char* name : {"dot.plist", "dot2.plist"}) {
    ParticleSystem* p = layer->add_child(ParticleSystem::create(name));
    EXPECT_TRUE(p->loaded()) << name;
  }
  eng->play_effect("click.mp3");
  EXPECT_EQ(
      lines_of("error"),
      (std::vector<std::string>{"0 image: cannot read girl.png", "0 image: cannot read dress.png",
                                "0 image: cannot read .", "0 image: cannot read CMakeFiles",
                                "0 audio: cannot find click.mp3"}));
}

// A file larger than any asset of ours is refused rather than read into memory: here a sparse
// file, so the test writes nothing of that size.
TEST_F(FilesTest, AFileLargerThanAnyAssetReadsAsMissing) {
  write_file("huge.png", std::string("x"));
  write_file("big.png", std::string("x"));
  ASSERT_EQ(truncate((dir + "/huge.png").c_str(), DirectoryFiles::kLargestFile + 1), 0);
  ASSERT_EQ(truncate((dir + "/big.png").c_str(), DirectoryFiles::kLargestFile), 0);
  EXPECT_FALSE(files->read("huge.png"));
  EXPECT_EQ(files->size("huge.png"), DirectoryFiles::kLargestFile + 1) << "its size is still told";
  const auto big = files->read("big.png");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), DirectoryFiles::kLargestFile);
}

}  // namespace
}  // namespace eng::test

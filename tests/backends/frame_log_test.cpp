// The desktop frame log (`glamberly --frame-log FILE`) writes only to a regular file or a new
// one: a FIFO, with or without a reader, a device or a folder is refused at once, untouched,
// instead of holding the game before its window opens.
#include "backends/sdl/frame_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class FrameLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("glamberly-frame-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path).rdbuf();
    return out.str();
  }

  std::filesystem::path dir_;
};

TEST_F(FrameLogTest, WritesANewFileAndReplacesAnOldOne) {
  std::ofstream(path("old.txt")) << "a much longer line from the previous run\n";
  for (const char* name : {"new.txt", "old.txt"}) {
    SCOPED_TRACE(name);
    sdl::FrameLog log;
    ASSERT_TRUE(log.open(path(name)));
    log.scene(3, "HelloWorld");
    EXPECT_EQ(contents(path(name)), "scene n=3 name=HelloWorld\n");
  }
}

TEST_F(FrameLogTest, AnythingButARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(path("no_reader").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(path("with_reader").c_str(), 0644), 0);
  const int reader = ::open(path("with_reader").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::filesystem::create_directory(path("folder"));
  for (const std::string& target : {path("no_reader"), path("with_reader"), path("folder"),
                                    std::string("/dev/null"), path("missing_folder/log.txt")}) {
    SCOPED_TRACE(target);
    sdl::FrameLog log;
    EXPECT_FALSE(log.open(target));
    EXPECT_FALSE(log.is_open());
    log.scene(1, "HelloWorld");  // writes nothing, and does not fail
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO's reader";
  ::close(reader);
}

}  // namespace

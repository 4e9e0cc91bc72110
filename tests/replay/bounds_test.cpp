// The replay tool's bounds, exactly (the absurd numbers themselves are among the script errors
// of replay_tool_test.cpp); a script that cannot be read is a failure; the tool keeps no trace,
// so a long session runs in flat memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/replay/driver.h"
#include "tests/replay/process.h"

namespace {

using replay_test::run_tool;
using replay_test::ToolRun;

// The bound itself, exactly: the most a command may run is allowed, one frame more is not.
TEST(ReplayBounds, ACommandMayRunUpToTheBoundAndNotAFrameMore) {
  replay::Options options;
  options.most_frames = 120;  // two seconds, so the test does not play a whole day
  replay::Driver driver(options);
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"frames 120", true},        {"frames 121", false},          {"wait 2", true},
      {"wait 2.008", true},        {"wait 2.01", false},           {"drag 1 2 3 4 118", true},
      {"drag 1 2 3 4 119", false}, {"tap 1000000 -1000000", true}, {"tap 1000001 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const long before = driver.frame();
    const replay::Status status = driver.run_line(c.line);
    EXPECT_EQ(status.ok(), c.ok) << status.message;
    if (!c.ok) {
      EXPECT_EQ(status.code, replay::Status::Code::script_error);
      EXPECT_EQ(driver.frame(), before) << "a refused command runs nothing";
    }
  }
}

TEST(ReplayBounds, AScriptThatIsAFolderFails) {
  const ToolRun run = run_tool({"--script", std::filesystem::temp_directory_path().string()}, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is a folder"), std::string::npos) << run.err;
}

// A stream that fails while it is read, as a folder does where it opens as a file.
TEST(ReplayBounds, AScriptThatCannotBeReadIsAFailure) {
  replay::Driver driver;
  std::istringstream in("wait 0.1\n");
  in.setstate(std::ios::badbit);
  std::ostringstream out, err;
  EXPECT_EQ(driver.run_script(in, out, err), 1);
  EXPECT_EQ(err.str(), "line 1: cannot read the script\n");
}

// The tool prints its trace and keeps none of it: memory does not grow with the session.
TEST(ReplayBounds, WithoutKeepingTheTraceTheLinesAreOnlyPrinted) {
  replay::Options options;
  options.keep_trace = false;
  std::ostringstream out;
  replay::Driver driver(options, &out);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(driver.run_line("where title").ok());
  EXPECT_TRUE(driver.trace().empty());
  EXPECT_NE(out.str().find(" where title "), std::string::npos);
}

}  // namespace

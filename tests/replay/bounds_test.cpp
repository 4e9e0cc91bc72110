// The replay tool's bounds, exactly (the absurd numbers themselves are among the script errors
// of replay_tool_test.cpp); a script that cannot be read is a failure; a line is held up to its
// bound and no further; the tool keeps no trace, so a long session runs in flat memory.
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

// A line is held up to its bound: at the bound it runs, one byte over it is a script error that
// names the whole length and quotes only its start, wherever the line stands in the script.
TEST(ReplayBounds, ALineLongerThanTheBoundIsAnErrorNamingItsLength) {
  const std::size_t most = replay::kLongestLine;
  const std::string comment_at_bound = "#" + std::string(most - 1, 'a');
  const struct {
    std::string script;
    int status;
    std::string err;
  } cases[] = {
      {comment_at_bound + "\nwait 0.1\n", 0, ""},
      {comment_at_bound, 0, ""},  // the last line, without its newline
      {"wait 0.1\n" + comment_at_bound + "a\nwait 1\n", 2,
       "line 2: 4097 bytes long, more than 4096: '#aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'\n"},
      {std::string(3 * most, '\x01'), 2,  // unprintable bytes are shown as '?'
       "line 1: 12288 bytes long, more than 4096: '" + std::string(40, '?') + "...'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 20));
    replay::Driver driver;
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(driver.run_script(in, out, err), c.status);
    EXPECT_EQ(err.str(), c.err);
  }
}

// A few MiB on one line reach the tool through its input: it reads past the line, says how long
// it was in one short message, and the commands before it have run.
TEST(ReplayBounds, TheToolReadsPastAHugeLineAndQuotesOnlyItsStart) {
  const std::size_t length = std::size_t{4} << 20;
  const ToolRun run =
      run_tool({"--seed", "1"}, "frames 2\nwhere title\n" + std::string(length, 'a') + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "line 3: " + std::to_string(length) + " bytes long, more than 4096: '" +
                         std::string(40, 'a') + "...'\n");
  EXPECT_NE(run.out.find("\n2 where title "), std::string::npos) << "the lines before it ran";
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

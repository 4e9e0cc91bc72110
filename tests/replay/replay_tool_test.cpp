// The replay tool as a process: what it prints, how it fails, and how it survives bad assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/replay/process.h"
#include "tests/support/game_fixture.h"
#include "tests/support/stages.h"

namespace {

using replay_test::run_tool;
using replay_test::ToolRun;

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

// The output lines of the given kinds (space separated).
std::vector<std::string> of_kind(const ToolRun& run, const std::string& kinds) {
  const std::vector<std::string> wanted = fields(kinds);
  std::vector<std::string> out;
  for (const std::string& l : run.lines()) {
    const auto f = fields(l);
    if (f.size() >= 2 && std::find(wanted.begin(), wanted.end(), f[1]) != wanted.end())
      out.push_back(l);
  }
  return out;
}

// "FRAME KIND" or "FRAME KIND TEXT": a frame number, a lower-case kind, then any text.
bool is_event_line(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (space == 0 || space == std::string::npos) return false;
  if (line.find_first_not_of("0123456789") != space) return false;
  const std::size_t end = line.find(' ', space + 1);
  const std::string kind = line.substr(space + 1, end == std::string::npos ? end : end - space - 1);
  return !kind.empty() &&
         kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos &&
         (end == std::string::npos || end + 1 < line.size());
}

// A number printed with a trailing zero after its point, or a bare point ("1.50", "2.").
bool has_trailing_zero(const std::string& field) {
  if (field.find_first_not_of("-0123456789.") != std::string::npos) return false;
  if (field.find('.') == std::string::npos) return false;
  return field.back() == '0' || field.back() == '.';
}

TEST(ReplayTool, PrintsOneFramedEventALineFromLaunchOn) {
  const ToolRun run = run_tool({"--seed", "3"}, "tap @play_button\nwait 1.0\nwhere spa_button\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "0 music Rezorurev_main.mp3");
  EXPECT_EQ(lines[1], "0 volume music 0.5");
  EXPECT_EQ(lines[2], "0 volume sfx 1");
  for (const std::string& l : lines) EXPECT_TRUE(is_event_line(l)) << l;
  EXPECT_EQ(of_kind(run, "scene"),
            (std::vector<std::string>{"0 scene HelloWorld", "1 scene level_screen"}));
  // 2 frames for the tap, then 60: the signs have slid in.
  EXPECT_EQ(of_kind(run, "where").at(0).rfind("62 where spa_button ", 0), 0u);
  EXPECT_EQ(fields(of_kind(run, "where").at(0)).size(), 11u);
}

TEST(ReplayTool, NumbersHaveNoTrailingZeros) {
  const ToolRun run = run_tool({"--seed", "3"}, "wait 0.5\ndump\nwhere title\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = of_kind(run, "node where");
  EXPECT_GT(lines.size(), 10u);
  for (const std::string& l : lines)
    for (const std::string& f : fields(l)) EXPECT_FALSE(has_trailing_zero(f)) << l;
}

TEST(ReplayTool, ScriptErrorsStopWithStatus2AndTheLineNumber) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"jump 1 2\n", "line 1: unknown command 'jump'"},
      {"wait 1\n# a comment\n\nframes x\n", "line 4: frames: malformed number 'x'"},
      {"tap @nobody\n", "line 1: tap: unknown node 'nobody'"},
      {"tap 1\n", "line 1: tap: missing y"},
      {"down 1 2x\n", "line 1: down: malformed number '2x'"},
      {"drag 1 2 3\n", "line 1: drag: missing y"},
      {"drag 1 2 3 4 0\n", "line 1: drag: malformed number '0'"},
      {"key home\n", "line 1: key: unknown key 'home'"},
      {"wait -1\n", "line 1: wait: malformed number '-1'"},
      {"up 1 2 3\n", "line 1: up: unexpected '3'"},
      // Absurd numbers and names, which would run for ever, do nothing or write elsewhere.
      {"wait 1e12\n",
       "line 1: wait: runs more than 5184000 frames (one simulated day at the most)"},
      {"wait 1e300\n",
       "line 1: wait: runs more than 5184000 frames (one simulated day at the most)"},
      {"frames 9223372036854775807\n",
       "line 1: frames: runs more than 5184000 frames (one simulated day at the most)"},
      {"frames 99999999999999999999\n", "line 1: frames: malformed number '99999999999999999999'"},
      {"wait 1\nframes 5184001\n",
       "line 2: frames: runs more than 5184000 frames (one simulated day at the most)"},
      {"drag 1 2 3 4 4294967297\n",
       "line 1: drag: runs more than 5183998 frames (one simulated day at the most)"},
      {"tap 1e30 5\n", "line 1: tap: point 1e30 5 is too far away"},
      {"drag 1 2 3 -2e6\n", "line 1: drag: point 3 -2e6 is too far away"},
      {"shot ../x.png\n", "line 1: shot: '../x.png' is outside the shots folder"},
      {"shot /tmp/x.png\n", "line 1: shot: '/tmp/x.png' is outside the shots folder"},
      {"shot a/../../x.png\n", "line 1: shot: 'a/../../x.png' is outside the shots folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ToolRun run = run_tool({}, c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
  }
  // The lines before the faulty one have run.
  const ToolRun run = run_tool({}, "tap @play_button\nbogus\ntap @home_button\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(of_kind(run, "scene"),
            (std::vector<std::string>{"0 scene HelloWorld", "1 scene level_screen"}));
}

TEST(ReplayTool, OtherFailuresExitWith1) {
  EXPECT_EQ(run_tool({"--assets", "/nonexistent/glamberly"}, "").status, 1);
  EXPECT_EQ(run_tool({"--window", "0x5"}, "").status, 1);
  EXPECT_EQ(run_tool({"--seed", "many"}, "").status, 1);
  EXPECT_EQ(run_tool({"--script", "/nonexistent/script"}, "").status, 1);
  EXPECT_EQ(run_tool({"--frobnicate", "1"}, "").status, 1);
  const ToolRun shot = run_tool({"--shots", "/nonexistent/folder"}, "shot a.png\n");
  EXPECT_EQ(shot.status, 1);
  EXPECT_EQ(shot.err.rfind("line 1: ", 0), 0u) << shot.err;
}

TEST(ReplayTool, WhereAndDumpDescribeNamedNodes) {
  const ToolRun run = run_tool({"--seed", "1"}, "where nobody\nwhere title\ndump title\ndump\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto where = of_kind(run, "where");
  ASSERT_EQ(where.size(), 2u);
  EXPECT_EQ(where[0], "0 where nobody none");
  const auto w = fields(where[1]);
  ASSERT_EQ(w.size(), 11u);
  // On an unscaled screen the box in the world is the box in the parent's space.
  EXPECT_EQ(std::vector<std::string>(w.begin() + 3, w.begin() + 7),
            std::vector<std::string>(w.begin() + 7, w.end()));

  const auto nodes = of_kind(run, "node");
  ASSERT_GE(nodes.size(), 3u);
  EXPECT_EQ(nodes[0],
            "0 node 0 title sprite 475.848755 888.381714 1 1 0 255 1 0 Glamberly_Title.png");
  EXPECT_EQ(nodes[1].rfind("0 node 0 - scene ", 0), 0u) << "an unnamed node prints -";
  EXPECT_EQ(nodes[2].rfind("0 node 1 HelloWorld layer ", 0), 0u);
  for (const std::string& n : nodes) EXPECT_EQ(fields(n).size(), 14u) << n;
  int labelled = 0;
  for (const char* name : {"background", "snow", "title", "character", "play_button", "more_button",
                           "rate_button", "video_button", "share_button", "help_button"})
    for (const std::string& n : nodes) labelled += fields(n)[3] == name;
  EXPECT_EQ(labelled, 11) << "every member once, the title twice";
}

TEST(ReplayTool, AtAndPercentReferencesTouchNamedNodes) {
  for (const char* ref : {"@play_button", "%play_button"}) {
    SCOPED_TRACE(ref);
    const ToolRun run = run_tool({}, std::string("tap ") + ref + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(of_kind(run, "scene").back(), "1 scene level_screen");
  }
  const ToolRun run = run_tool({}, "drag @title @character 4\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(of_kind(run, "input").at(0), "1 input off") << "the title locks on the way down";
}

TEST(ReplayDriver, PercentTakesTheParentSpaceCentreAsAWorldPoint) {
  // On a layer squeezed like the activity screens', "%" gives the centre in the parent's space.
  play::Game game;
  play::put_on_stage<play::SqueezedStage>(game);
  const eng::Vec2 at = *game.driver().point_of("@button");
  const eng::Vec2 percent = *game.driver().point_of("%button");
  EXPECT_EQ(percent, (eng::Vec2{384, 900}));
  EXPECT_NEAR(at.y, 512 + (900 - 512) * 0.8, 1e-3);
  const std::size_t mark = game.mark();
  ASSERT_TRUE(game.driver().run_line("tap @button").ok());
  EXPECT_EQ(game.count(mark, "log", "button hit"), 1);
}

TEST(ReplayTool, ShotWritesAPngOfTheWindowSize) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("glamberly-shots-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const ToolRun run =
      run_tool({"--shots", dir.string(), "--window", "384x512"}, "wait 0.5\nshot main menu.png\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::filesystem::path png = dir / "main menu.png";
  EXPECT_EQ(of_kind(run, "shot"), (std::vector<std::string>{"30 shot " + png.string()}));
  std::ifstream in(png, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  ASSERT_TRUE(in) << "no PNG at " << png;
  EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&](int at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 384);
  EXPECT_EQ(be32(20), 512);
  std::filesystem::remove_all(dir);
}

TEST(ReplayTool, TouchesAreDesignPointsWhateverTheWindowSize) {
  std::string design_box;
  for (const char* window : {"768x1024", "384x512", "1080x1920"}) {
    SCOPED_TRACE(window);
    const ToolRun run = run_tool({"--window", window}, "where title\ntap @play_button\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(of_kind(run, "scene").back(), "1 scene level_screen");
    const std::string box = of_kind(run, "where").at(0);
    if (design_box.empty()) design_box = box;
    EXPECT_EQ(box, design_box) << "boxes are in design points";
  }
}

TEST(ReplayTool, ASeedRepeatsARunExactly) {
  const std::string script = "tap @play_button\nwait 1\ntap @spa_button\nwait 1\ndump\n";
  const ToolRun a = run_tool({"--seed", "42"}, script);
  const ToolRun b = run_tool({"--seed", "42"}, script);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
}

TEST(ReplayTool, AnswersEachCommandAsItArrives) {
  replay_test::Session tool({"--seed", "1"});
  tool.send("where play_button");
  EXPECT_NE(tool.read_until(" where play_button "), "");
  tool.send("tap @play_button");
  EXPECT_EQ(tool.read_until(" scene "), "1 scene level_screen");
  tool.send("key back");
  EXPECT_EQ(tool.read_until(" scene "), "3 scene HelloWorld");
  EXPECT_EQ(tool.finish(), 0);
}

TEST(ReplayTool, ABadAssetGivesOneErrorLineAndTheGameGoesOn) {
  const struct {
    const char* file;
    bool corrupt;  // else removed
    const char* script;
  } cases[] = {
      {"Glamberly_Title.png", false, "wait 1\ntap @play_button\nwait 1\n"},
      {"Play_Button.png", true, "wait 1\ntap @play_button\nwait 1\n"},
      {"snow.plist", true, "tap @play_button\nwait 1\nkey back\nwait 1\n"},
      {"play_btn.mp3", false, "tap @play_button\ntap @home_button\ntap @play_button\n"},
      {"Marker_Felt.ttf", false, "tap @help_button\nwait 1\nkey back\ntap @help_button\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> replaced;
    if (c.corrupt)
      replaced.emplace_back(c.file, "\x89PNG but not really");
    else
      removed.push_back(c.file);
    play::AssetCopy assets(removed, replaced);
    const ToolRun run = run_tool({"--assets", assets.path(), "--seed", "1"}, c.script);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto errors = of_kind(run, "error");
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
    EXPECT_GE(of_kind(run, "scene").size(), 2u) << "the screens still change";
  }
}

}  // namespace

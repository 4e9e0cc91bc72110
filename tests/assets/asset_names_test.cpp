// The generated asset folder matches what the game's code loads. The names come from the game's
// own sources (its tables, constants and item patterns), read when the test runs, so a file
// renamed in code without its asset fails here, and so does an asset no code loads any more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/assets/asset_refs.h"

namespace {

namespace fs = std::filesystem;
using assetrefs::Literal;

// Both directions of the check scan only these folders under the source root. A name loaded from
// some other folder would not be looked up, and its shipped file would count as an orphan.
const std::vector<std::string> kGameDirs = {"app", "menus", "spa", "makeup", "dressup"};

std::string lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += "  " + s + "\n";
  return out;
}

// Prints a name with its place in the same form as the entries missing_files returns, so both
// kinds of failure read alike.
std::string lines(const std::vector<assetrefs::Ref>& refs) {
  std::string out;
  for (const auto& r : refs) out += "  " + r.name + "  (" + r.where + ")\n";
  return out;
}

TEST(GameAssetNames, EveryNameTheCodeLoadsIsShipped) {
  const assetrefs::Scan scan = assetrefs::scan_sources(GLAMBERLY_SOURCE_DIR, kGameDirs);
  // Without this stop, a scan that found nothing would have nothing missing either, and the test
  // would pass without checking a single name.
  ASSERT_FALSE(scan.refs.empty()) << "no asset names found under " << GLAMBERLY_SOURCE_DIR;
  // A pattern that cannot be filled in gives no file names to look for, so it has to fail here
  // rather than drop out of the comparison below.
  EXPECT_TRUE(scan.unexpandable.empty()) << "names built from patterns the scan cannot fill in:\n"
                                         << lines(scan.unexpandable);
  const auto missing = assetrefs::missing_files(scan, GLAMBERLY_ASSET_DIR);
  EXPECT_TRUE(missing.empty()) << "the code loads names the asset folder lacks:\n"
                               << lines(missing);
}

TEST(GameAssetNames, EveryShippedFileIsLoadedByTheCode) {
  const assetrefs::Scan scan = assetrefs::scan_sources(GLAMBERLY_SOURCE_DIR, kGameDirs);
  const auto orphans = assetrefs::orphan_files(scan, GLAMBERLY_ASSET_DIR);
  EXPECT_TRUE(orphans.empty()) << "shipped files no code loads:\n" << lines(orphans);
}

// ---- the scanner itself ----------------------------------------------------------------------

TEST(AssetNameScan, FindsLiteralsAsTheCompilerSeesThem) {
  // The trailing numbers are line numbers inside this sample. Each line holds a trap: the quote in
  // '"' must not open a string, the mark in 1'000 must not open a character, "Eye_" and "Bro.png"
  // join across a comment and a line break, and the raw string ends only at )x".
  const std::string source =
      "// \"Commented.png\" is only a mention\n"                           // 1
      "/* \"Block.png\"\n   \"Block2.png\" */\n"                           // 2-3
      "const char* a = \"Soap.png\";  char q = '\"';\n"                    // 4
      "int big = 1'000; auto b = \"Eye_\"\n"                               // 5
      "    /* joined */ \"Bro.png\";\n"                                    // 6
      "auto r = R\"x(Raw \"quoted\".png)x\"; auto e = \"a\\\"b.mp3\";\n";  // 7
  const std::vector<Literal> got = assetrefs::string_literals(source);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].text, "Soap.png");
  EXPECT_EQ(got[0].line, 4);
  EXPECT_EQ(got[1].text, "Eye_Bro.png");
  EXPECT_EQ(got[1].line, 5);
  EXPECT_EQ(got[2].text, "Raw \"quoted\".png");
  EXPECT_EQ(got[2].line, 7);
  EXPECT_EQ(got[3].text, "a\"b.mp3");
}

TEST(AssetNameScan, ExpandsItemPatternsForItemsOneToTen) {
  struct Case {
    const char* literal;
    std::vector<std::string> first_and_last;  // empty: the scan cannot fill it in
  };
  // A plain name stands for itself, so its first and last are equal. The zero in (0%d) is ordinary
  // text and stays in front of 10, giving (010), while %02d pads to two digits and gives 10.
  const Case cases[] = {
      {"Soap.png", {"Soap.png", "Soap.png"}},
      {"Lips_Use_%d.png", {"Lips_Use_1.png", "Lips_Use_10.png"}},
      {"Dress_Use_(0%d).png", {"Dress_Use_(01).png", "Dress_Use_(010).png"}},
      {"Hair_Remover_Use_%02d.png", {"Hair_Remover_Use_01.png", "Hair_Remover_Use_10.png"}},
      {"%s.png", {}},
      {"Shoes_%d_%d.png", {}},
  };
  for (const Case& c : cases) {
    const auto names = assetrefs::expand_items(c.literal);
    if (c.first_and_last.empty()) {
      EXPECT_TRUE(names.empty()) << c.literal;
    } else {
      // front() and back() need a non-empty list, so this has to stop the test first.
      ASSERT_FALSE(names.empty()) << c.literal;
      EXPECT_EQ(names.front(), c.first_and_last[0]) << c.literal;
      EXPECT_EQ(names.back(), c.first_and_last[1]) << c.literal;
    }
  }
}

// A small game tree whose code renamed a category's pictures without renaming the files.
class RenamedInCode : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "asset_names_XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer itself, so dir holds the real folder name only
    // after this call.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    root = dir;
    fs::create_directories(root / "shop");
    fs::create_directories(root / "assets");
    // Only the table rows count as loads: the first line is a comment, and "shoe=%d" is log text
    // that must be neither a missing file nor an unexpandable pattern.
    write("shop/table.cpp",
          "// \"Old_Hat.png\" was the hat before the shop moved to shelves.\n"
          "constexpr Row kRows[] = {\n"
          "    {\"Shoe_Use_%d.png\", \"like.plist\"},\n"
          "    {\"Hat.png\", \"pop.mp3\"},\n"
          "};\n"
          "void log_pick(int n) { log(format(\"shoe=%d\", n)); }\n");
    // The files keep the old Shoes_ spelling while the table says Shoe_, so one rename yields ten
    // missing names and ten orphans.
    for (int n = 1; n <= 10; ++n) write("assets/Shoes_Use_" + std::to_string(n) + ".png", "");
    for (const char* name : {"Hat.png", "pop.mp3", "Old_Hat.png", "heart.png", "LICENSES.txt"})
      write(std::string("assets/") + name, "");
    // No code names heart.png; it is in use only through this texture entry, and like.plist is
    // itself loaded by the table.
    write("assets/like.plist", "<key>textureFileName</key>\n<string>heart.png</string>\n");
    write("assets/manifest.txt", "png\tHat.png\t1\t1\nplist\tlike.plist\theart.png\n");
  }
  void TearDown() override { fs::remove_all(root); }
  // The folder must exist already, since opening a stream does not create it.
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  fs::path root;
};

TEST_F(RenamedInCode, TheRenamedNamesAreMissingAndTheOldFilesOrphans) {
  const assetrefs::Scan scan = assetrefs::scan_sources(root, {"shop"});
  EXPECT_TRUE(scan.unexpandable.empty());
  const auto missing = assetrefs::missing_files(scan, root / "assets");
  ASSERT_EQ(missing.size(), 10u) << lines(missing);
  // Missing names come in item order, 1 to 10, with the table line that holds the pattern.
  EXPECT_EQ(missing.front(), "Shoe_Use_1.png  (shop/table.cpp:3)");
  EXPECT_EQ(missing.back(), "Shoe_Use_10.png  (shop/table.cpp:3)");

  // The old files are left over, and so is the picture only a comment still mentions; the
  // particle texture and the licences are not.
  std::vector<std::string> expected = {"Old_Hat.png"};
  // Orphans are compared in name order, where 10 comes straight after 1 and before 2.
  for (int n : {1, 10, 2, 3, 4, 5, 6, 7, 8, 9})
    expected.push_back("Shoes_Use_" + std::to_string(n) + ".png");
  EXPECT_EQ(assetrefs::orphan_files(scan, root / "assets"), expected);
}

}  // namespace

#!/usr/bin/env python3
"""Each screen's manifest as tools/assetgen/manifest.py reads it from the sources: the lexer sees
literals as the compiler does, a small game tree gives each screen its own files, rows and
routes, the generated asset folder holds exactly the names the game's sources load, and the 2x
folder every picture of it at twice its size.

    manifest_test.py ASSET_DIR ASSET_DIR_2X
"""

import os
import re
import shutil
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "assetgen"))

import manifest  # noqa: E402

ASSET_DIR = ASSET_DIR_2X = None  # from the command line


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


def plist_texture(path):
    with open(path, encoding="utf-8") as f:
        m = re.search(r"<key>textureFileName</key>\s*<string>([^<]*)</string>", f.read())
    return m.group(1) if m else ""


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def pictures_in(folder):
    return sorted(n for n in os.listdir(folder) if n.endswith(".png"))


def missing_files(m, asset_dir):
    """'name  (where)' for each name the code loads that asset_dir lacks."""
    out = []
    for r in m.refs():
        for name in manifest.expand_items(r.name):
            line = f"{name}  ({r.where})"
            if not os.path.isfile(os.path.join(asset_dir, name)) and line not in out:
                out.append(line)
    return out


def orphan_files(m, asset_dir):
    """The shipped files no code loads and no shipped particle description names."""
    shipped = sorted(n for n in os.listdir(asset_dir)
                     if os.path.isfile(os.path.join(asset_dir, n)) and manifest.names_asset(n))
    used = {name for r in m.refs() for name in manifest.expand_items(r.name)}
    used |= {plist_texture(os.path.join(asset_dir, n)) for n in shipped if n.endswith(".plist")}
    return [n for n in shipped if n not in used]


class Lexer(unittest.TestCase):
    def test_finds_literals_as_the_compiler_sees_them(self):
        source = ('// "Commented.png" is only a mention\n'          # 1
                  '/* "Block.png"\n   "Block2.png" */\n'            # 2-3
                  "const char* a = \"Soap.png\";  char q = '\"';\n"  # 4
                  'int big = 1\'000; auto b = "Eye_"\n'             # 5
                  '    /* joined */ "Bro.png";\n'                   # 6
                  'auto r = R"x(Raw "quoted".png)x"; auto e = "a\\"b.mp3";\n'  # 7
                  '#include "not_an_asset.png"\n')                  # 8
        self.assertEqual(manifest.string_literals(source),
                         [("Soap.png", 4), ("Eye_Bro.png", 5), ('Raw "quoted".png', 7),
                          ('a"b.mp3', 7)])

    def test_expands_item_patterns_for_items_one_to_ten(self):
        cases = [  # literal, (first, last) or None when a scan cannot fill it in
            ("Soap.png", ("Soap.png", "Soap.png")),
            ("Lips_Use_%d.png", ("Lips_Use_1.png", "Lips_Use_10.png")),
            ("Dress_Use_(0%d).png", ("Dress_Use_(01).png", "Dress_Use_(010).png")),
            ("Hair_Remover_Use_%02d.png", ("Hair_Remover_Use_01.png", "Hair_Remover_Use_10.png")),
            ("100%%_%d.png", ("100%_1.png", "100%_10.png")),
            ("%s.png", None),
            ("Shoes_%d_%d.png", None),
        ]
        for literal, ends in cases:
            names = manifest.expand_items(literal)
            with self.subTest(literal=literal):
                self.assertEqual((names[0], names[-1]) if names else None, ends)


# A small game: a hall folder with two screens, a hat shop and a shoe shop of one screen each,
# the shared cheer, the routes and the launch that plays the tune.
GAME = {
    "hall/CMakeLists.txt": "target_sources(glamberly_game PRIVATE Hall.cpp Help.cpp)\n",
    "hats/CMakeLists.txt": "target_sources(glamberly_game PRIVATE Hats.cpp)\n",
    "shoes/CMakeLists.txt": "target_sources(glamberly_game PRIVATE Shoes.cpp)\n",
    "app/CMakeLists.txt": "target_sources(glamberly_game PRIVATE routes.cpp cheer.cpp game.cpp)\n",
    "tests/CMakeLists.txt": "add_executable(fixture_tests scene_test.cpp)\n",
    "tests/scene_test.cpp": 'auto kFixture = "Test_Only.png";\n',
    "app/cheer.h": "void cheer();\n",
    "app/cheer.cpp": 'void cheer() { play("pop.mp3"); burst("like.plist"); }\n',
    "app/game.cpp": 'void launch() { music("tune.mp3"); run(first_scene()); }\n',
    "app/routes.cpp": """\
        #include "hall/Hall.h"
        constexpr Route kRoutes[] = {{"Hall", &Hall::make_scene}, {"Help", &Help::make_scene},
                                     {"Hats", &Hats::make_scene}, {"Shoes", &Shoes::make_scene}};
        void go_to(std::string_view screen) { switch_to(find(kRoutes, screen).make_scene()); }
        Scene first_scene() { return Hall::make_scene(); }
        void go_to_hall() { go_to("Hall"); }
        void go_to_help() { go_to("Help"); }
        """,
    "hall/Hall.h": "class Hall : public Screen<Hall> {\n  static Scene make_scene();\n};\n",
    "hall/Hall.cpp": """\
        constexpr SpriteDef kLayout[] = {
            {.member = MEMBER(backdrop), .file = "Hall_Bg.png", .at = {384, 512}},
        };
        void Hall::touch() {
          if (hit(help)) go_to_help();   // line 5
          if (hit(door)) go_to("Hats");
        }
        """,
    "hall/Help.h": """\
        class Help : public Screen<Help> {
          static Scene make_scene();
          static std::vector<eng::PreloadLine> shown_lines();
        };
        """,
    "hall/Help.cpp": """\
        constexpr const char* kFont = "Round.ttf";
        void Help::back() { go_to_hall(); }
        """,
    "hats/Hats.h": """\
        #include "app/cheer.h"
        class Hats {
          static Scene make_scene();
        };
        """,
    "hats/Hats.cpp": """\
        void Hats::back() { go_to_hall(); }
        void Hats::next() { go_to(kNext.screen); ring("bell.mp3", volume("quiet.mp3")); }
        """,
    "hats/table.h": """\
        // "Old_Hat.png" was the hat before the shop moved to shelves.
        struct Row { const char* name; SpriteDef button; const char* item_pattern; };
        inline constexpr Row kRows[] = {
            {.name = "bonnet",
             .button = {.member = MEMBER(bonnet_button), .file = "Bonnet_Button.png",
                        .at = {70, 600}},
             .item_pattern = "Bonnet_Use_%d.png", .home = {154.38f, false, 258.42f}},
            {.name = "cap", .button = {.member = MEMBER(cap_button), .file = "Cap_Button.png"},
             .item_pattern = "Cap_Use_(0%d).png", .home = {900, true, 10}},
        };
        struct Shop { const char* sounds[2] = {"ring.mp3", "pop.mp3"}; };
        inline constexpr struct { const char* screen; } kNext = {.screen = "Shoes"};
        """,
    "shoes/Shoes.h": "class Shoes {\n  static Scene make_scene();\n};\n",
    "shoes/Shoes.cpp": """\
        #include "app/cheer.h"
        void Shoes::build() { place({.member = MEMBER(shelf), .file = "Shelf.png"}); }
        void Shoes::back() { go_to_hall(); }
        """,
}


class SmallGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="manifest_test_")
        write_tree(cls.root, GAME)
        cls.m = manifest.derive(cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_the_main_menu_comes_first_then_the_screens_in_the_order_they_are_reached(self):
        self.assertEqual([s.name for s in self.m.screens], ["Hall", "Help", "Hats", "Shoes"])

    def test_each_screen_loads_its_own_files_and_the_app_modules_it_includes(self):
        cases = [  # screen, pictures, sounds, particles, fonts
            ("Hall", ["Hall_Bg.png"], [], [], []),
            ("Help", [], [], [], ["Round.ttf"]),
            ("Hats", ["Bonnet_Button.png", "Bonnet_Use_%d.png", "Cap_Button.png",
                      "Cap_Use_(0%d).png", "heart.png"], ["bell.mp3", "quiet.mp3", "ring.mp3",
                                                          "pop.mp3"], ["like.plist"],
             []),
            ("Shoes", ["Shelf.png", "heart.png"], ["pop.mp3"], ["like.plist"], []),
        ]
        self.m.textures["like.plist"] = "heart.png"
        for name, pictures, sounds, particles, fonts in cases:
            s = self.m.screen(name)
            with self.subTest(screen=name):
                self.assertEqual(self.m.pictures(s), pictures)
                self.assertEqual(s.names("sounds"), sounds)
                self.assertEqual(s.names("particles"), particles)
                self.assertEqual(s.names("fonts"), fonts)

    def test_what_no_screen_loads_is_loaded_at_launch_and_tests_are_not_the_game(self):
        self.assertEqual([r.name for r in self.m.launch_refs], ["tune.mp3"])
        self.assertNotIn("Test_Only.png", self.m.all_names("pictures"))

    def test_a_screen_leads_forward_first_then_in_the_order_its_code_calls(self):
        cases = [("Hall", ["Help", "Hats"]), ("Help", ["Hall"]), ("Hats", ["Shoes", "Hall"]),
                 ("Shoes", ["Hall"])]
        for name, expected in cases:
            with self.subTest(screen=name):
                self.assertEqual(self.m.screen(name).next, expected)

    def test_rows_give_columns_members_and_places(self):
        hats = self.m.screen("Hats")
        self.assertEqual(hats.column("kRows", "button.file"), ["Bonnet_Button.png",
                                                               "Cap_Button.png"])
        self.assertEqual(hats.column("kRows", "item_pattern"), ["Bonnet_Use_%d.png",
                                                                "Cap_Use_(0%d).png"])
        self.assertEqual(hats.picture_of("cap_button"), "Cap_Button.png")
        self.assertEqual([r.numbers("home") for r in hats.rows("kRows")],
                         [[154.38, 258.42], [900, 10]])
        shoes = self.m.screen("Shoes")
        self.assertEqual(shoes.picture_of("shelf"), "Shelf.png")  # a row in a function body
        self.assertEqual(hats.arguments_of("ring"), ["bell.mp3"])  # not the nested call's

    def test_the_game_table_lists_every_screen_and_asks_for_the_shown_lines(self):
        text = manifest.cpp(self.m)
        self.assertIn('#include "hall/Help.h"', text)
        self.assertIn("Help::shown_lines()", text)
        self.assertEqual(text.count("Hats::shown_lines"), 0)
        for s in self.m.screens:
            self.assertIn(f'{{"{s.name}",', text)


class RenamedInCode(unittest.TestCase):
    """A small shop whose code renamed a category's pictures without renaming the files."""

    def test_the_renamed_names_are_missing_and_the_old_files_orphans(self):
        root = tempfile.mkdtemp(prefix="manifest_test_")
        try:
            write_tree(root, {
                "shop/CMakeLists.txt": "target_sources(glamberly_game PRIVATE Shop.cpp)\n",
                "shop/Shop.h": "class Shop {\n  static Scene make_scene();\n};\n",
                "shop/Shop.cpp": """\
                    // "Old_Hat.png" was the hat before the shop moved to shelves.
                    constexpr Row kRows[] = {
                        {"Shoe_Use_%d.png", "like.plist"},
                        {"Hat.png", "pop.mp3"},
                    };
                    void log_pick(int n) { log(format("shoe=%d", n)); }
                    """,
                "app/CMakeLists.txt": "target_sources(glamberly_game PRIVATE routes.cpp)\n",
                "app/routes.cpp": "Scene first_scene() { return Shop::make_scene(); }\n"
                                  "void launch() { run(first_scene()); }\n",
            })
            assets = os.path.join(root, "assets")
            files = {f"assets/Shoes_Use_{n}.png": "" for n in range(1, 11)}
            files.update({f"assets/{n}": "" for n in ("Hat.png", "pop.mp3", "Old_Hat.png",
                                                      "heart.png", "LICENSES.txt")})
            files["assets/like.plist"] = "<key>textureFileName</key>\n<string>heart.png</string>\n"
            write_tree(root, files)
            m = manifest.derive(root)
            self.assertEqual(m.unexpandable(), [])
            missing = missing_files(m, assets)
            self.assertEqual(len(missing), 10, missing)
            self.assertEqual(missing[0], "Shoe_Use_1.png  (shop/Shop.cpp:3)")
            self.assertEqual(missing[-1], "Shoe_Use_10.png  (shop/Shop.cpp:3)")
            # The old files are left over, and so is the picture only a comment still mentions;
            # the particle texture and the licences are not.
            self.assertEqual(orphan_files(m, assets),
                             ["Old_Hat.png"] + sorted(f"Shoes_Use_{n}.png" for n in range(1, 11)))
        finally:
            shutil.rmtree(root)


class TheGame(unittest.TestCase):
    """The real tree against the generated asset folder."""

    @classmethod
    def setUpClass(cls):
        cls.m = manifest.derive(ROOT)

    def test_every_name_the_code_loads_is_shipped(self):
        self.assertEqual(self.m.unexpandable(), [])
        self.assertEqual(missing_files(self.m, ASSET_DIR), [])

    def test_every_shipped_file_is_loaded_by_the_code(self):
        self.assertEqual(orphan_files(self.m, ASSET_DIR), [])

    def test_every_picture_is_shipped_at_2x_under_its_name_at_twice_its_size(self):
        pictures = pictures_in(ASSET_DIR)
        self.assertIn("particle_star.png", pictures)  # the particle textures too
        self.assertEqual(pictures_in(ASSET_DIR_2X), pictures)
        wrong = [n for n in pictures
                 if png_size(os.path.join(ASSET_DIR_2X, n))
                 != tuple(2 * v for v in png_size(os.path.join(ASSET_DIR, n)))]
        self.assertEqual(wrong, [])
        self.assertEqual(sorted(os.listdir(ASSET_DIR_2X)), pictures)  # pictures only

    def test_the_screens_lead_where_a_child_can_tap_forward_first(self):
        # Play and help; Home; the three signs before Home; the level button or Back.
        expected = [
            ("HelloWorld", ["level_screen", "Description_screen"]),
            ("level_screen", ["spa_screen_playarea", "makeover_screen_playarea",
                              "Dressup_playarea", "HelloWorld"]),
            ("Description_screen", ["HelloWorld"]),
            ("spa_screen_playarea", ["level_screen"]),
            ("makeover_screen_playarea", ["level_screen"]),
            ("Dressup_playarea", ["level_screen"]),
        ]
        self.assertEqual([(s.name, s.next) for s in self.m.screens], expected)

    def test_the_spa_tray_reads_its_buttons_from_the_stage_rows(self):
        spa = self.m.screen("spa_screen_playarea")
        buttons = spa.column("kStages", "button_image")
        self.assertEqual(len(buttons), len(spa.rows("kStages")))
        self.assertEqual(buttons[0], "Soap_Button.png")
        self.assertTrue(set(buttons) <= set(self.m.pictures(spa)))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    ASSET_DIR, ASSET_DIR_2X = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()

#!/usr/bin/env python3
"""Each screen's manifest, read from the game's own C++ sources: the files it loads and the
screens it leads to.

The screens' tables and constants are the only place an asset name is written. This module reads
them back: a small C++ lexer finds every string literal that ends in an asset extension (comments
skipped, adjacent literals joined as the compiler joins them, raw strings read), notes the table
row and designated field it sits in and the call it is passed to, and gives it to the screen
whose sources hold it. From that the build writes the game's ScreenAssets table (see
app/screen_assets.h) and a JSON copy for the tools; the asset generator, the art scripts, the
sound recipes and the preview read the same derivation.

Rules, in the terms of the source tree:
- The game's folders are those whose CMakeLists.txt adds sources to glamberly_game.
- A screen is a class declared in a header of its own name that has a `make_scene`. Its own
  sources are its files (`Class.h`, `Class.cpp`) and, in a folder that holds one screen only,
  every file of that folder. It also loads what the app/ modules it includes load (the More and
  Video buttons, the cheers).
- What game code outside every screen loads (the music) is loaded at launch, and the screen its
  route call builds (`main_menu_scene()`) is the main menu.
- A particle description brings the texture it names (from resources/art/particles.py).
- The screens a screen leads to are those its code names by their class as a literal (a table
  row's `.screen = "spa_screen_playarea"`, `go_to("level_screen")`) and the targets of the route
  functions it calls: a route function's body, outside every screen, names the screens it goes to
  as literals or builds them as `Class::make_scene`. The likeliest first: a child goes on into
  the game more often than back, so screens farther from the main menu come first, then in the
  order the code reaches them.
- A screen class that declares `shown_lines` gives the lines of text its labels show.

    manifest.py [--root DIR] [--cpp FILE] [--json FILE]
"""

import argparse
import functools
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Items of a category are numbered 1 to 10; an item pattern ("Lips_Use_%d.png") stands for them.
ITEMS = range(1, 11)

KINDS = {".png": "pictures", ".mp3": "sounds", ".plist": "particles", ".ttf": "fonts"}


# ----------------------------------------------------------------------------------------------
# The lexer: just enough C++ to find string literals and the identifiers around them.


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line  # kind: str, ident, num, char, punct

    def __repr__(self):
        return f"{self.kind}:{self.text!r}@{self.line}"


_RAW_PREFIXES = {"R", "u8R", "uR", "UR", "LR"}
_ESCAPES = {"n": "\n", "t": "\t"}


def _read_quoted(s, i, line):
    """A quoted literal whose opening quote is s[i]: (text, index after it, line after it)."""
    quote = s[i]
    i += 1
    out = []
    while i < len(s) and s[i] != quote and s[i] != "\n":
        c = s[i]
        i += 1
        if c == "\\" and i < len(s):
            c = s[i]
            i += 1
            if c == "\n":  # a spliced line
                line += 1
                continue
            c = _ESCAPES.get(c, c)
        out.append(c)
    if i < len(s) and s[i] == quote:
        i += 1
    return "".join(out), i, line


def tokens(s):
    """The tokens of one C++ source; comments and preprocessor lines skipped, adjacent string
    literals joined into one (at the line of the first piece)."""
    out = []
    joinable = False  # only blanks and comments since the last string literal
    line = 1
    i = 0
    at_line_start = True

    def add(kind, text, at):
        nonlocal joinable
        if kind == "str" and joinable and out and out[-1].kind == "str":
            out[-1].text += text
        else:
            out.append(Token(kind, text, at))
        joinable = kind == "str"

    while i < len(s):
        c = s[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c.isspace():
            i += 1
            continue
        if at_line_start and c == "#":  # a directive, continued lines included
            while i < len(s) and s[i] != "\n":
                if s[i] == "\\" and i + 1 < len(s) and s[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        if s.startswith("//", i):
            end = s.find("\n", i)
            i = len(s) if end < 0 else end
        elif s.startswith("/*", i):
            end = s.find("*/", i + 2)
            end = len(s) if end < 0 else end + 2
            line += s.count("\n", i, end)
            i = end
        elif c == '"':
            at = line
            text, i, line = _read_quoted(s, i, line)
            add("str", text, at)
        elif c == "'":
            text, i, line = _read_quoted(s, i, line)
            add("char", text, line)
        elif c.isdigit():
            # A number, digit separators and exponent signs included.
            begin = i
            i += 1
            while i < len(s) and (s[i].isalnum() or s[i] in "_.'"
                                  or (s[i] in "+-" and s[i - 1] in "eEpP")):
                i += 1
            add("num", s[begin:i], line)
        elif c.isalpha() or c == "_":
            begin = i
            while i < len(s) and (s[i].isalnum() or s[i] == "_"):
                i += 1
            word = s[begin:i]
            if word in _RAW_PREFIXES and i < len(s) and s[i] == '"':
                open_ = s.find("(", i)
                close = ")" + s[i + 1:open_] + '"'
                end = s.find(close, open_)
                end = len(s) if end < 0 else end
                at = line
                line += s.count("\n", i, end)
                text = s[open_ + 1:end]
                i = min(end + len(close), len(s))
                joinable = False  # a raw string never continues an ordinary one here
                add("str", text, at)
            else:
                add("ident", word, line)
        elif s.startswith("::", i):
            add("punct", "::", line)
            i += 2
        else:
            add("punct", c, line)
            i += 1
    return out


def string_literals(source):
    """(text, line) of every string literal of one C++ source, in order."""
    return [(t.text, t.line) for t in tokens(source) if t.kind == "str"]


def includes(source):
    return re.findall(r'^\s*#\s*include\s+"([^"]+)"', source, re.M)


def names_asset(literal):
    """True when the literal ends in an asset extension (any case)."""
    lower = literal.lower()
    return any(lower.endswith(ext) and len(lower) > len(ext) for ext in KINDS)


def kind_of(name):
    return KINDS[os.path.splitext(name)[1].lower()]


_CONVERSION = re.compile(r"%[-+ #0]*[0-9.]*([a-zA-Z%])")


def expand_items(literal):
    """The file names a literal stands for: itself, or, when it holds one integer conversion (%d,
    %02d, ...), the names for the items. Empty when it holds any other conversion or more than
    one, which a scan cannot fill in."""
    conversions = [m.group(1) for m in _CONVERSION.finditer(literal) if m.group(1) != "%"]
    if not conversions:
        return [literal]
    if len(conversions) > 1 or conversions[0] not in "di":
        return []
    return [literal % n for n in ITEMS]


# ----------------------------------------------------------------------------------------------
# Where a literal stands: the table (or function) it is written in, the row and designated field.


class Ref:
    """One asset name as the code writes it (possibly an item pattern), with the function call it
    is an argument of, if any (`start_work_sound("shower.mp3", true)`)."""

    def __init__(self, name, where, table, field, row, call=None):
        self.name, self.where, self.table, self.field, self.row = name, where, table, field, row
        self.call = call

    def __repr__(self):
        return f"Ref({self.name!r}, {self.where}, {self.table}, {self.field})"


class Row:
    """One braced row of designated fields: dotted field ("button.file") -> its value as written
    (a string literal's text, or the tokens joined)."""

    def __init__(self, table, line):
        self.table, self.line, self.fields = table, line, {}

    def member(self, field="member"):
        """The screen member a field names, through MEMBER(x) or &Class::x; None otherwise."""
        m = re.fullmatch(r"MEMBER\((\w+)\)|&\w+::(\w+)", self.fields.get(field, ""))
        return (m.group(1) or m.group(2)) if m else None

    def numbers(self, field):
        """The numbers in a field's value ("{154.38f,false,258.42f}" -> [154.38, 258.42])."""
        return numbers(self.fields.get(field, ""))


def numbers(text):
    """The numbers written in a piece of code, in order."""
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?", text)]


class Source:
    """One scanned file: its asset references, its rows, its includes and the token runs of its
    top-level braces (function bodies and tables) by name."""

    def __init__(self, rel, text):
        self.rel = rel
        self.includes = includes(text)
        self.toks = tokens(text)
        self.refs, self.rows, self.bodies = [], [], []
        self._top()

    def _ref(self, t, table, row, field, call=None):
        if t.kind == "str" and names_asset(t.text):
            self.refs.append(Ref(t.text, f"{self.rel}:{t.line}", table, field, row, call))

    def _top(self):
        toks, i, stmt = self.toks, 0, []
        while i < len(toks):
            t = toks[i]
            if t.text == "{":
                if stmt and stmt[0].text in ("namespace", "extern"):
                    stmt, i = [], i + 1  # a namespace's braces hold top-level statements
                    continue
                name = _statement_name(stmt)
                end = self._group(i, name, None, "")
                self.bodies.append((name, toks[i:end]))
                stmt, i = [], end
                continue
            if t.text in (";", "}"):
                stmt = []
            else:
                stmt.append(t)
                self._ref(t, _statement_name(stmt), None, None)
            i += 1

    def _group(self, i, table, row, path):
        """toks[i] is '{': reads the elements up to the matching '}'; returns the index after it."""
        toks = self.toks
        i += 1
        while i < len(toks) and toks[i].text != "}":
            i, row = self._element(i, table, row, path)
            if i < len(toks) and toks[i].text == ",":
                i += 1
        return i + 1

    def _element(self, i, table, row, path):
        """One element of a braced list, up to its ',' or the list's '}': (index after it, the row
        its list is, once a designated element has opened one)."""
        toks = self.toks
        field = None
        if (toks[i].text == "." and i + 2 < len(toks) and toks[i + 1].kind == "ident"
                and toks[i + 2].text == "="):
            field = toks[i + 1].text
            if row is None:
                row = Row(table, toks[i].line)
                self.rows.append(row)
            i += 3
        dotted = ".".join(p for p in (path, field) if p)
        start, calls = i, []  # the callee of each open parenthesis or bracket (None: not a call)
        while i < len(toks):
            t = toks[i]
            if t.text == "{":
                # A braced value: a designated one shares this row; an inner list opens rows of
                # its own.
                i = self._group(i, table, row if field or path else None, dotted)
                continue
            if t.text in ("(", "["):
                before = toks[i - 1]
                calls.append(before.text if t.text == "(" and before.kind == "ident" else None)
            elif t.text in (")", "]"):
                if calls:
                    calls.pop()
            elif t.text == "}" or (t.text == "," and not calls):
                break
            self._ref(t, table, row, dotted or None, calls[-1] if calls else None)
            i += 1
        if field and row is not None:
            value = toks[start:i]
            row.fields[dotted] = (value[0].text if len(value) == 1 and value[0].kind == "str"
                                  else "".join(v.text for v in value))
        return i, row


def _statement_name(stmt):
    """The name a top-level statement gives what follows: a variable's (`kStages[] =`), a
    function's (`bool Class::build()`), or a type's (`struct Stage`)."""
    texts = [t.text for t in stmt]
    for i, t in enumerate(texts):
        if t in ("class", "struct", "union", "enum"):
            names = [s for s in stmt[i + 1:] if s.kind == "ident" and s.text != "class"]
            return names[0].text if names else None
    stop = next((i for i, t in enumerate(texts) if t in ("=", "[", "(")), len(texts))
    names = [t.text for t in stmt[:stop] if t.kind == "ident"]
    return names[-1] if names else None


# ----------------------------------------------------------------------------------------------
# The game's screens and what each loads.


class Screen:
    def __init__(self, name, folder):
        self.name, self.folder = name, folder
        self.sources = []  # own files, then the shared app/ modules they include
        self.refs = []
        self.next = []  # the screens it leads to, the likeliest first
        self.has_lines = False

    def names(self, kind):
        """The names of one kind (pictures, sounds, particles, fonts) as the code writes them,
        each once, in the order of the sources."""
        out = []
        for r in self.refs:
            if kind_of(r.name) == kind and r.name not in out:
                out.append(r.name)
        return out

    def rows(self, table=None):
        return [row for s in self.sources for row in s.rows if table in (None, row.table)]

    def arguments_of(self, call):
        """The names the code passes to one function ("start_work_sound"), each once."""
        return list(dict.fromkeys(r.name for r in self.refs if r.call == call))

    def column(self, table, field):
        """The values of one field over a table's rows, in order ("kStages", "button_image")."""
        return [row.fields[field] for row in self.rows(table) if field in row.fields]

    def numbers_of(self, name):
        """The numbers in a top-level constant's braces, in order (`kTopMiddle = {0.5f, 1.0f}`,
        a path's `{seconds, {x, y}}` steps)."""
        for source in self.sources:
            for body, toks in source.bodies:
                if body == name:
                    return numbers("".join(t.text for t in toks))
        raise ValueError(f"{self.name} has no constant {name}")

    def anchor_of(self, member):
        """The anchor a row gives a screen member, written out or as a named constant, as
        (x, y) fractions of its picture from the lower left."""
        for row in self.rows():
            if row.member() == member and "anchor" in row.fields:
                value = row.fields["anchor"]
                return tuple(row.numbers("anchor") if value.startswith("{")
                             else self.numbers_of(value))
        raise ValueError(f"{self.name} gives {member} no anchor")

    def picture_of(self, member):
        """The picture a row places for a screen member (`.member = MEMBER(x), .file = ...`, or
        the same one level down, as in `.button = {.member = ..., .file = ...}`)."""
        for row in self.rows():
            for field in row.fields:
                if field != "member" and not field.endswith(".member"):
                    continue
                file = field[:-len("member")] + "file"
                if row.member(field) == member and file in row.fields:
                    return row.fields[file]
        return None


class Manifest:
    def __init__(self, screens, launch_refs, textures):
        self.screens = screens  # the main menu first
        self.launch_refs = launch_refs  # loaded by the game itself, outside every screen
        self.textures = textures  # particle description -> the texture it names

    def screen(self, name):
        for s in self.screens:
            if s.name == name:
                return s
        raise KeyError(f"no screen {name!r}")

    def pictures(self, screen):
        """A screen's pictures: the code's, then the textures of its particle descriptions."""
        out = screen.names("pictures")
        for plist in screen.names("particles"):
            texture = self.textures.get(plist)
            if texture and texture not in out:
                out.append(texture)
        return out

    def all_names(self, kind):
        """Every file name of one kind the game loads, item patterns expanded, sorted."""
        out = set()
        for r in self.refs():
            if kind_of(r.name) == kind:
                out.update(expand_items(r.name))
        return sorted(out)

    def refs(self):
        return [r for s in self.screens for r in s.refs] + self.launch_refs

    def unexpandable(self):
        return [r for r in self.refs() if not expand_items(r.name)]

    def to_json(self):
        return {
            "screens": [{
                "screen": s.name,
                "pictures": self.pictures(s),
                "sounds": s.names("sounds"),
                "particles": s.names("particles"),
                "fonts": s.names("fonts"),
                "likely_next": s.next,
            } for s in self.screens],
            "launch": {kind: sorted({r.name for r in self.launch_refs if kind_of(r.name) == kind})
                       for kind in KINDS.values()},
        }


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def game_folders(root):
    """The folders whose CMakeLists.txt adds sources to the game library, in name order."""
    out = []
    for entry in sorted(os.listdir(root)):
        cmake = os.path.join(root, entry, "CMakeLists.txt")
        if os.path.isfile(cmake) and "target_sources(glamberly_game" in _read(cmake):
            out.append(entry)
    return out


def read_sources(root, folders):
    out = {}
    for folder in folders:
        for dirpath, _, files in sorted(os.walk(os.path.join(root, folder))):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    path = os.path.join(dirpath, f)
                    rel = os.path.relpath(path, root).replace(os.sep, "/")
                    out[rel] = Source(rel, _read(path))
    return out


def _screen_classes(sources):
    """{class: folder} for every header named after a class it declares with a make_scene."""
    out = {}
    for rel, src in sources.items():
        folder, base = os.path.split(rel)
        stem, ext = os.path.splitext(base)
        texts = [t.text for t in src.toks]
        if ext == ".h" and "make_scene" in texts and any(
                texts[k] in ("class", "struct") and texts[k + 1] == stem
                for k in range(len(texts) - 1)):
            out[stem] = folder
    return out


def _own_files(screen, folder, classes, sources):
    alone = sum(1 for f in classes.values() if f == folder) == 1
    own = [rel for rel in sources if os.path.dirname(rel) == folder
           and (alone or os.path.splitext(os.path.basename(rel))[0] == screen)]
    # The screen's class files first, then the rest of its folder.
    return sorted(own, key=lambda rel: (os.path.splitext(os.path.basename(rel))[0] != screen, rel))


def _shared_files(own, sources):
    out = []
    for rel in own:
        for inc in sources[rel].includes:
            if inc.startswith("app/") and inc.endswith(".h"):
                for f in (inc[:-2] + ".cpp", inc):
                    if f in sources and f not in out and f not in own:
                        out.append(f)
    return out


def _routes(sources, screen_files, classes):
    """{route function: [screen]} from the bodies outside every screen: the screens each names
    as a literal or builds as `Class::make_scene`."""
    routes = {}
    for rel, src in sources.items():
        if rel in screen_files:
            continue
        for name, body in src.bodies:
            for k, t in enumerate(body):
                if t.kind == "str" and t.text in classes:
                    routes.setdefault(name, []).append(t.text)
                elif (t.text == "make_scene" and k >= 2 and body[k - 1].text == "::"
                        and body[k - 2].text in classes):
                    routes.setdefault(name, []).append(body[k - 2].text)
    return routes


def _calls(src, routes, classes=()):
    """The screens each route call in one source leads to, call by call, in order; a screen's
    name written as a literal, when it is one of `classes`, is a lead of its own."""
    out = []
    toks = src.toks
    for k, t in enumerate(toks):
        if t.kind == "str" and t.text in classes:
            out.append([t.text])
        elif t.text in routes and k + 1 < len(toks) and toks[k + 1].text == "(":
            out.append(routes[t.text])
    return out


def _reached(start, edges):
    """{screen: taps from start}, in the order the screens are first reached."""
    dist, todo = {start: 0}, [start]
    while todo:
        here = todo.pop(0)
        for n in edges.get(here, []):
            if n not in dist:
                dist[n] = dist[here] + 1
                todo.append(n)
    return dist


def _particle_textures(root):
    """{description: texture} from the art's particle descriptions; none in a tree without art."""
    if not os.path.isfile(os.path.join(root, "resources", "art", "particles.py")):
        return {}
    sys.path.insert(0, os.path.join(root, "resources"))
    try:
        from art import particles
    finally:
        sys.path.pop(0)
    return {name: texture for name, _, texture in particles.descriptions()}


@functools.lru_cache(maxsize=None)
def derive(root=ROOT):
    """The game's manifest, read from the sources under root."""
    sources = read_sources(root, game_folders(root))
    classes = _screen_classes(sources)
    screens, screen_files = {}, set()
    for name, folder in sorted(classes.items()):
        screen = Screen(name, folder)
        own = _own_files(name, folder, classes, sources)
        screen.sources = [sources[rel] for rel in own + _shared_files(own, sources)]
        screen.refs = [r for s in screen.sources for r in s.refs]
        header = sources[f"{folder}/{name}.h"]
        screen.has_lines = "shown_lines" in (t.text for t in header.toks)
        screens[name] = screen
        screen_files.update(own)

    routes = _routes(sources, screen_files, classes)
    edges = {}
    for name, screen in screens.items():
        calls = [c for s in screen.sources if s.rel in screen_files
                 for c in _calls(s, routes, classes)]
        order = []
        for targets in calls:
            order += [t for t in targets if t != name and t not in order]
        edges[name] = order
    # The main menu: the screen the game's own code (outside every screen) routes to.
    launch = [s for rel, src in sources.items() if rel not in screen_files
              for targets in _calls(src, routes) for s in targets]
    if not launch:
        raise SystemExit("manifest: no route from the game's launch to a screen")
    dist = _reached(launch[0], edges)
    for name, screen in screens.items():
        screen.next = sorted(edges[name], key=lambda n: (-dist.get(n, 0), edges[name].index(n)))
    # The main menu first, then the screens in the order they are reached; any screen no route
    # reaches last, by name.
    ordered = [screens[n] for n in dist] + [s for n, s in sorted(screens.items()) if n not in dist]
    used = {s.rel for screen in screens.values() for s in screen.sources}
    launch_refs = [r for rel, src in sources.items() if rel not in used for r in src.refs]
    return Manifest(ordered, launch_refs, _particle_textures(root))


# ----------------------------------------------------------------------------------------------
# What the build writes.


def _cpp_list(names, indent=8, width=100):
    """A braced list of string literals, as many a line as fit in width."""
    lines, line = [], ""
    for item in (json.dumps(n) + "," for n in names):
        if line and indent + len(line) + 1 + len(item) > width:
            lines.append(line)
            line = ""
        line = f"{line} {item}" if line else item
    lines.append(line)
    return "{" + ("\n" + " " * indent).join(lines).rstrip(",") + "}"


def cpp(m):
    """The game's ScreenAssets table (app/screen_assets.h), one entry a screen."""
    heads = sorted(f"{s.folder}/{s.name}.h" for s in m.screens if s.has_lines)
    out = ["// Generated by tools/assetgen/manifest.py from the screens' own sources; do not edit.",
           '#include "app/screen_assets.h"']
    out += [f'#include "{h}"' for h in heads]
    out += ["", "const std::vector<const ScreenAssets*>& all_screen_assets() {",
            "  static const ScreenAssets screens[] = {"]
    for s in m.screens:
        fields = [json.dumps(s.name), _cpp_list(m.pictures(s)), _cpp_list(s.names("sounds")),
                  _cpp_list(s.names("particles")), _cpp_list(s.next)]
        if s.has_lines:
            fields.append(f"{s.name}::shown_lines()")
        out.append("      {" + ",\n       ".join(fields) + "},")
    out += ["  };",
            "  static const std::vector<const ScreenAssets*> all = [] {",
            "    std::vector<const ScreenAssets*> out;",
            "    for (const ScreenAssets& s : screens) out.push_back(&s);",
            "    return out;",
            "  }();",
            "  return all;",
            "}", ""]
    return "\n".join(out)


def _write_if_changed(path, text):
    """Writes text to path unless it already holds it, so an unchanged table rebuilds nothing."""
    if os.path.exists(path) and _read(path) == text:
        return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=ROOT, help="the source tree (default: this checkout)")
    ap.add_argument("--cpp", help="write the game's ScreenAssets table here")
    ap.add_argument("--json", help="write the manifest as JSON here")
    args = ap.parse_args()
    m = derive(os.path.abspath(args.root))
    bad = m.unexpandable()
    if bad:
        raise SystemExit("manifest: names built from patterns a scan cannot fill in: "
                         + ", ".join(f"{r.name} ({r.where})" for r in bad))
    if args.cpp:
        _write_if_changed(args.cpp, cpp(m))
    text = json.dumps(m.to_json(), indent=1) + "\n"
    if args.json:
        _write_if_changed(args.json, text)
    if not args.cpp and not args.json:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

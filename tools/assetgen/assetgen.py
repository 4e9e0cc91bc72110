#!/usr/bin/env python3
"""Builds every asset file the game loads from the sources in resources/.

Pictures are SVG templates (resources/art) rasterised by rsvg-convert at the SVG's own pixel
size, and again at twice that size, under the same names, into a second folder (OUT/2x) for
screens with more than one device pixel a design point; voice lines are spoken by RHVoice,
brightened, trimmed and levelled; effects and music are synthesised (resources/sound) and
encoded by lame at 44.1 kHz; particle descriptions are written as XML plists
(resources/art/particles.py) next to the textures they name; the font is copied from its Debian
package under the name the game loads.

The output is deterministic: the same sources and tools give the same bytes. Work is spread over a
process pool, and it is incremental: each file's recipe (its SVG text, or the sources and settings
of a sound) is hashed, and a file whose recipe hash matches the state of the last run is kept.

    assetgen.py --out DIR [--out2x DIR] [--work DIR] [--jobs N] [--only NAME...]
    assetgen.py --icons DIR      the web page's app icons (resources/art/icons.py) only
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(ROOT, "resources")

sys.path.insert(0, HERE)
sys.path.insert(0, RESOURCES)

import names  # noqa: E402

# Eurofurence: rounded and friendly, and narrow enough that the help screen's 45-point lines fit
# the 768-point width unscaled.
FONT_SOURCE = "/usr/share/fonts/truetype/eurofurence/eurof55.ttf"
LICENCES_NAME = "LICENSES.txt"
# Bumped when the way a kind of file is produced changes in a way the recipe text does not show.
RECIPE_VERSION = "3"
# Every picture is made at these scales of its SVG size: 1 into --out, 2 into --out2x.
SCALES = (1, 2)


def tool_versions():
    """Versions of the external tools, part of every recipe hash."""
    out = []
    for cmd in (["rsvg-convert", "--version"], ["lame", "--version"], ["sox", "--version"],
                ["dpkg-query", "-W", "-f=${Package} ${Version}; ", "rhvoice", "rhvoice-english"]):
        try:
            text = subprocess.run(cmd, capture_output=True, text=True, check=False).stdout
            out.append(text.splitlines()[0] if text else cmd[0])
        except OSError:
            out.append(cmd[0] + " missing")
    return "|".join(out)


def sha(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p.encode("utf-8") if isinstance(p, str) else p)
        h.update(b"\0")
    return h.hexdigest()


def source_text(*paths):
    return "".join(open(p, encoding="utf-8").read() for p in paths)


# ----------------------------------------------------------------------------------------------
# Collecting the jobs


def collect_jobs():
    """Every file to make: a list of job dicts (picklable, run by run_job in a worker)."""
    from art import pictures as art_pictures
    from art import particles as art_particles
    from sound import sounds as sound_table

    versions = tool_versions()
    jobs = []

    pictures = dict(art_pictures.all_pictures())
    textures = dict(art_particles.textures())
    for name in textures:
        if name in pictures:
            raise SystemExit(f"particle texture {name!r} clashes with a picture name")
    for name, svg in list(pictures.items()) + list(textures.items()):
        w, h = svg_size(svg)
        for scale in SCALES:
            # The 1x recipe hash is the one earlier runs kept, so their files stay made.
            kind = "png" if scale == 1 else f"png@{scale}x"
            jobs.append({"kind": "png", "name": name, "svg": svg, "scale": scale,
                         "size": (w * scale, h * scale),
                         "key": sha(RECIPE_VERSION, kind, versions, svg)})

    plists = list(art_particles.descriptions())
    for name, text, texture in plists:
        if texture not in textures:
            raise SystemExit(f"{name} names texture {texture!r} that is not made")
        jobs.append({"kind": "plist", "name": name, "text": text, "texture": texture,
                     "key": sha(RECIPE_VERSION, "plist", text)})

    synth_src = source_text(os.path.join(HERE, "synth.py"), os.path.join(HERE, "encode.py"))
    for name, recipe in sound_table.recipes().items():
        module_src = source_text(os.path.join(RESOURCES, "sound", recipe["module"] + ".py"))
        jobs.append({"kind": "mp3", "name": name, "recipe": recipe,
                     "key": sha(RECIPE_VERSION, "mp3", versions, synth_src, module_src,
                                json.dumps(recipe, sort_keys=True))})

    if not os.path.exists(FONT_SOURCE):
        raise SystemExit(f"{FONT_SOURCE} is missing: install fonts-eurofurence")
    font_bytes = open(FONT_SOURCE, "rb").read()
    jobs.append({"kind": "copy", "name": names.font(), "source": FONT_SOURCE,
                 "key": sha(RECIPE_VERSION, "copy", font_bytes)})
    # The licences travel with the files (the font's licence asks for it).
    licences = os.path.join(RESOURCES, "LICENSES")
    jobs.append({"kind": "copy", "name": LICENCES_NAME, "source": licences,
                 "key": sha(RECIPE_VERSION, "copy", open(licences, "rb").read())})

    check_names(jobs, set(textures) | {LICENCES_NAME})
    return jobs


def check_names(jobs, extras):
    """The made set is exactly what the game's code loads (names.py reads it from the sources)
    plus the particle textures and the licences: a name the code loads that nothing draws or
    synthesises, or a file no code loads, stops the run."""
    made = [j["name"] for j in jobs if j.get("scale", 1) == 1]
    dupes = sorted({n for n in made if made.count(n) > 1})
    if dupes:
        raise SystemExit(f"made twice: {dupes}")
    wanted = set(names.all_names()) | set(extras)
    missing = sorted(wanted - set(made))
    extra = sorted(set(made) - wanted)
    if missing or extra:
        raise SystemExit(f"the code loads names nothing makes: {missing}; "
                         f"made but loaded by no code: {extra}")


def svg_size(svg):
    """Width and height in px from the root element (the pictures are always written in px)."""
    head = svg[: svg.index(">")]

    def attr(a):
        i = head.index(f' {a}="') + len(a) + 3
        return int(float(head[i: head.index('"', i)]))

    return attr("width"), attr("height")


def job_id(job):
    """The job's key in the state: its file name, or "@2x/" and the name for a 2x picture."""
    scale = job.get("scale", 1)
    return job["name"] if scale == 1 else f"@{scale}x/{job['name']}"


def path_of(job_or_id, dirs):
    """Where a job's file (or the file a state entry names) lives; dirs: scale -> folder."""
    ident = job_or_id if isinstance(job_or_id, str) else job_id(job_or_id)
    for scale, folder in dirs.items():
        prefix = f"@{scale}x/"
        if scale != 1 and ident.startswith(prefix):
            return os.path.join(folder, ident[len(prefix):])
    return os.path.join(dirs[1], ident)


# ----------------------------------------------------------------------------------------------
# Running one job (in a worker process)


def run_job(job, dirs, tmp_dir):
    kind, name = job["kind"], job["name"]
    final = path_of(job, dirs)
    tmp = os.path.join(tmp_dir, sha(job_id(job))[:16])
    os.makedirs(tmp, exist_ok=True)
    try:
        if kind == "png":
            src = os.path.join(tmp, "in.svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(job["svg"])
            png = os.path.join(tmp, "out.png")
            zoom = ["--zoom", str(job["scale"])] if job["scale"] != 1 else []
            subprocess.run(["rsvg-convert", *zoom, src, "-o", png], check=True)
            w, h = png_size(png)
            if (w, h) != tuple(job["size"]):
                raise RuntimeError(f"{job_id(job)}: rasterised {w}x{h}, wanted {job['size']}")
            os.replace(png, final)
        elif kind == "plist":
            with open(os.path.join(tmp, "out"), "w", encoding="utf-8") as f:
                f.write(job["text"])
            os.replace(os.path.join(tmp, "out"), final)
        elif kind == "mp3":
            import encode
            encode.make_sound(job["recipe"], tmp, final)
        elif kind == "copy":
            shutil.copyfile(job["source"], os.path.join(tmp, "out"))
            os.replace(os.path.join(tmp, "out"), final)
        return job_id(job), None
    except Exception as e:  # reported by the parent, which fails the run
        return job_id(job), f"{type(e).__name__}: {e}"
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def worker_init():
    sys.path.insert(0, HERE)
    sys.path.insert(0, RESOURCES)


# ----------------------------------------------------------------------------------------------
# Manifest and state


def write_manifest(out_dir, jobs):
    """manifest.txt: one tab-separated line a file the game loads: kind, name, details
    (png: width, height; plist: texture; mp3: loop or once)."""
    lines = []
    game_names = set(names.all_names())
    for j in sorted(jobs, key=lambda j: j["name"]):
        if j["name"] not in game_names or j.get("scale", 1) != 1:
            continue
        if j["kind"] == "png":
            lines.append(f"png\t{j['name']}\t{j['size'][0]}\t{j['size'][1]}")
        elif j["kind"] == "plist":
            lines.append(f"plist\t{j['name']}\t{j['texture']}")
        elif j["kind"] == "mp3":
            lines.append(f"mp3\t{j['name']}\t{'loop' if j['recipe'].get('loop') else 'once'}")
        else:
            lines.append(f"ttf\t{j['name']}")  # the font is the only copied file the game loads
    text = "\n".join(lines) + "\n"
    path = os.path.join(out_dir, "manifest.txt")
    if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".tmp", path)


def load_state(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def save_state(path, state):
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(state, f, indent=0, sort_keys=True)
    os.replace(path + ".tmp", path)


def make_icons(out_dir):
    """The web page's app icons, which the game itself does not load: made whole every time."""
    from art import icons
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp_dir:
        for name, svg in icons.icons().items():
            job = {"kind": "png", "name": name, "svg": svg, "size": svg_size(svg), "scale": 1}
            _, err = run_job(job, {1: out_dir}, tmp_dir)
            if err:
                print(f"assetgen: error: {name}: {err}", file=sys.stderr)
                return 1
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", help="folder the game loads its assets from")
    ap.add_argument("--out2x", help="folder of the 2x pictures (default OUT/2x)")
    ap.add_argument("--icons", help="make only the web page's app icons, into this folder")
    ap.add_argument("--work", help="state and scratch folder (default OUT/../assetgen)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", nargs="*", help="make only these names (for art work)")
    ap.add_argument("--force", action="store_true", help="remake every file")
    args = ap.parse_args()
    if args.icons:
        return make_icons(os.path.abspath(args.icons))
    if not args.out:
        ap.error("--out or --icons is needed")

    out_dir = os.path.abspath(args.out)
    dirs = {1: out_dir, 2: os.path.abspath(args.out2x or os.path.join(out_dir, "2x"))}
    work = os.path.abspath(args.work or os.path.join(out_dir, os.pardir, "assetgen"))
    tmp_dir = os.path.join(work, "tmp")
    for folder in dirs.values():
        os.makedirs(folder, exist_ok=True)
    os.makedirs(tmp_dir, exist_ok=True)
    state_path = os.path.join(work, "state.json")
    state = {} if args.force else load_state(state_path)

    start = time.monotonic()
    jobs = collect_jobs()
    todo = [j for j in jobs
            if (not args.only or j["name"] in args.only)
            and (state.get(job_id(j)) != j["key"] or not os.path.exists(path_of(j, dirs)))]

    # Files this generator made earlier that are no longer in the set are removed.
    current = {job_id(j) for j in jobs}
    for old in sorted(set(state) - current):
        try:
            os.remove(path_of(old, dirs))
        except OSError:
            pass
        del state[old]

    # Slow jobs first so the pool does not end on a long tail: the sounds, then the pictures,
    # the 2x ones (four times the pixels) and the big SVGs first.
    weight = {"mp3": 0, "png": 1, "plist": 2, "copy": 2}
    todo.sort(key=lambda j: (weight[j["kind"]], -j.get("scale", 1), -len(j.get("svg", ""))))
    failures = []
    by_id = {job_id(j): j for j in todo}
    if todo:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs),
                                                    initializer=worker_init) as pool:
            futures = [pool.submit(run_job, j, dirs, tmp_dir) for j in todo]
            for fut in concurrent.futures.as_completed(futures):
                ident, err = fut.result()
                if err:
                    failures.append(f"{ident}: {err}")
                    state.pop(ident, None)
                else:
                    state[ident] = by_id[ident]["key"]
                    if len(state) % 50 == 0:  # an interrupted run keeps most of its work
                        save_state(state_path, state)
    save_state(state_path, state)
    write_manifest(out_dir, jobs)

    took = time.monotonic() - start
    print(f"assetgen: {len(todo)} of {len(jobs)} files made in {took:.1f} s "
          f"({args.jobs} jobs) into {out_dir} and {dirs[2]}")
    if failures:
        for f in sorted(failures):
            print("assetgen: error: " + f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

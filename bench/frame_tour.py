#!/usr/bin/env python3
"""Plays the benchmark tour in the game's real window with real input and reads its frame log.

Needs an X display (scripts/frame-tour.sh starts Xvfb) and xdotool. Each run starts `glamberly
--frame-log`, waits for its window, then plays bench/tour.replay on the wall clock: `wait S`
sleeps, taps and drags are mouse events sent by xdotool to the window, `key back` is Escape.
Where a command names a node (`@play_button`), its place comes from the replay tool, which plays
the same tour on its simulated clock and answers `where` for each name. The run ends with a
SIGTERM, which SDL turns into a quit.

Beside the game, glamberly_window_floor opens the same window and presents one frame: the
floor of the cold start on this machine; with --picture that frame also shows one backdrop-sized
picture (the driver's first textured draw). Figures are medians over the runs; the machine is
shared, so read ratios more than absolute values.

    frame_tour.py --build DIR [--assets DIR] [--runs N] [--preload thread|idle|off]
                  [--window WxH] [--keep-logs DIR]

--window opens the game's window at that size (default 576x768). From 960x1280 up the game has
more than 1.25 pixels a design point and draws its 2x pictures: `--window 1152x1536` is the
default window on a screen of two pixels a unit, the way to measure the textures held at 2x.
    frame_tour.py --summarise LOG...    the table of frame logs kept from earlier runs
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOUR = os.path.join(HERE, "tour.replay")
DESIGN_W, DESIGN_H = 768, 1024
WINDOW_W, WINDOW_H = 576, 768  # the game's default window; --window changes it
FRAME_S = 1 / 60
BUDGET_MS = 1000 / 60
FIRST_FRAMES = 3  # frames after a scene change that count as the change


# ---- the tour ----------------------------------------------------------------------------------

def read_tour():
    commands = []
    with open(TOUR, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                commands.append(line.split())
    return commands


def node_names(commands):
    return [arg[1:] for c in commands for arg in c[1:] if arg.startswith("@")]


def asset_args(assets):
    return ["--assets", assets] if assets else []


def resolve_places(build, assets, commands):
    """Design-point centres of every @NAME, in the order the tour uses them."""
    script = []
    for c in commands:
        for arg in c[1:]:
            if arg.startswith("@"):
                script.append(f"where {arg[1:]}")
        script.append(" ".join(c))
    exe = os.path.join(build, "platform", "replay", "glamberly-replay")
    out = subprocess.run([exe, "--seed", "1", *asset_args(assets)], input="\n".join(script) + "\n", text=True,
                         capture_output=True, check=True).stdout
    places = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "where":
            if parts[3] == "none":
                sys.exit(f"frame_tour: the tour's node {parts[2]} is not on screen")
            x, y, w, h = map(float, parts[3:7])
            places.append((x + w / 2, y + h / 2))
    if len(places) != len(node_names(commands)):
        sys.exit("frame_tour: the replay tool did not place every node of the tour")
    return places


def to_window(point):
    x, y = point
    return round(x * WINDOW_W / DESIGN_W), round((DESIGN_H - y) * WINDOW_H / DESIGN_H)


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def play(window, commands, places):
    places = iter(places)

    def point(args):
        if args[0].startswith("@"):
            return to_window(next(places)), args[1:]
        return to_window((float(args[0]), float(args[1]))), args[2:]

    for c in commands:
        verb, args = c[0], c[1:]
        if verb == "wait":
            time.sleep(float(args[0]))
        elif verb == "frames":
            time.sleep(int(args[0]) * FRAME_S)
        elif verb == "tap":
            (x, y), _ = point(args)
            xdo("mousemove", "--window", window, x, y, "mousedown", 1)
            time.sleep(FRAME_S)
            xdo("mouseup", 1)
            time.sleep(FRAME_S)
        elif verb == "drag":
            (x1, y1), rest = point(args)
            (x2, y2), rest = point(rest)
            steps = int(rest[0]) if rest else 10
            xdo("mousemove", "--window", window, x1, y1, "mousedown", 1)
            for i in range(1, steps + 1):
                time.sleep(FRAME_S)
                xdo("mousemove", "--window", window, x1 + (x2 - x1) * i // steps,
                    y1 + (y2 - y1) * i // steps)
            time.sleep(FRAME_S)
            xdo("mouseup", 1)
            time.sleep(FRAME_S)
        elif verb == "key":
            xdo("key", "--window", window, "Escape" if args[0] == "back" else "a")
            time.sleep(FRAME_S)
        else:
            sys.exit(f"frame_tour: the tour's command {verb} is not played in the window")


def find_window(proc, log_path, timeout=20):
    """The game's window, looked for once the frame log shows its first frame: asking the X
    server earlier would slow the start being measured."""
    deadline = time.time() + timeout
    while time.time() < deadline and proc.poll() is None:
        if os.path.exists(log_path):
            with open(log_path, encoding="utf-8") as f:
                if "launch " in f.read():
                    break
        time.sleep(0.05)
    while time.time() < deadline:
        if proc.poll() is not None:
            sys.exit("frame_tour: the game ended before its window opened")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Glamberly$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    sys.exit("frame_tour: no game window")


# ---- the frame log -----------------------------------------------------------------------------

FIELD = re.compile(r"(\w+)=(\S+)")


def read_log(path):
    launch, frames, scenes = {}, [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, _, rest = line.partition(" ")
            fields = dict(FIELD.findall(rest))
            if kind == "launch":
                launch = {k: float(v) for k, v in fields.items() if k != "renderer"}
                launch["renderer"] = fields.get("renderer", "?")
            elif kind == "frame":
                frames.append({k: float(v) for k, v in fields.items()})
            elif kind == "scene":
                scenes.append((int(fields["n"]), fields["name"]))
    return launch, frames, scenes


def percentile(values, p):
    values = sorted(values)
    if not values:
        return 0.0
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def summarise(launch, frames, scenes):
    s = {"launch": launch}
    steady = frames[1:]  # the first frame is the cold start's
    s["p50"] = percentile([f["work_ms"] for f in steady], 50)
    s["p99"] = percentile([f["work_ms"] for f in steady], 99)
    s["interval_p50"] = percentile([f["interval_ms"] for f in steady], 50)
    s["interval_p99"] = percentile([f["interval_ms"] for f in steady], 99)
    s["worst"] = max(f["work_ms"] for f in steady)
    # Without a worker a pass goes on decoding after its frame: the next line says how long.
    passes = [f["work_ms"] + n.get("idle_decode_ms", 0) for f, n in zip(steady, steady[1:])]
    s["worst_pass"] = max(passes) if passes else 0
    s["idle_decode_max"] = max((f.get("idle_decode_ms", 0) for f in frames), default=0)
    s["decode_max"] = max(f["decode_ms"] + f["sound_decode_ms"] for f in frames)
    s["upload_max"] = max(f["upload_ms"] for f in frames)
    changes, per_screen = [], {}
    for i, (n, name) in enumerate(scenes):
        end = scenes[i + 1][0] if i + 1 < len(scenes) else float("inf")
        shown = [f for f in frames if n <= f["n"] < end]
        if not shown:
            continue
        per_screen.setdefault(name, []).extend(
            f for f in shown[FIRST_FRAMES:] if f["uploads"] == 0 and f["decodes"] == 0)
        first = shown[:FIRST_FRAMES]
        worst = max(first, key=lambda f: f["work_ms"])
        changes.append({"n": n, "name": name, "worst": worst["work_ms"],
                        "decode": max(f["decode_ms"] + f["sound_decode_ms"] for f in first),
                        "uploads": sum(f["uploads"] for f in first),
                        "mib_end": shown[-1]["textures_mib"],
                        "mib_most": max(f["textures_mib"] for f in shown),
                        "held_most": max(f["textures_mib"] + f.get("held_pixels_mib", 0)
                                         + f.get("held_bytes_mib", 0) for f in shown)})
    s["changes"] = changes
    # What draw calls cost: the paint issues them (the CPU side), the present waits for the GL
    # driver to raster them; per screen, over frames with no uploads or decodes.
    s["screens"] = {name: {k: statistics.median(f[k] for f in fs)
                           for k in ("draw_calls", "paint_ms", "present_ms", "work_ms")}
                    for name, fs in per_screen.items() if fs}
    quiet = [f for f in steady if f["uploads"] == 0 and f["decodes"] == 0 and f["draw_calls"]]
    s["us_per_call"] = statistics.median(1e3 * f["paint_ms"] / f["draw_calls"] for f in quiet)
    return s


# ---- runs --------------------------------------------------------------------------------------

def run_floor(build, *args):
    exe = os.path.join(build, "bench", "glamberly_window_floor")
    out = subprocess.run([exe, *args], capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in FIELD.findall(out)}


def run_game(build, assets, commands, places, preload, log_path):
    exe = os.path.join(build, "platform", "desktop", "glamberly")
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    proc = subprocess.Popen([exe, "--frame-log", log_path, "--preload", preload,
                             "--window", f"{WINDOW_W}x{WINDOW_H}", *asset_args(assets)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(proc, log_path)
        play(window, commands, places)
        time.sleep(0.5)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return summarise(*read_log(log_path))


def med(runs, key):
    return statistics.median(key(r) for r in runs)


def report(runs, floors, picture_floors, preload):
    first = runs[0]
    print(f"Frame tour in a {WINDOW_W}x{WINDOW_H} window, preload={preload}, renderer "
          f"{first['launch'].get('renderer', '?')}; medians of {len(runs)} runs (ms)\n")
    # Textures: what the renderer holds on leaving and at most on the screen; then at most with
    # what the cache holds beside it (pixels not uploaded yet, compressed file bytes).
    print("| scene change (frame) | worst of its first frames | frame-thread decode | uploads "
          "| textures MiB on leaving | most | most with the cache's |")
    print("|---|---|---|---|---|---|---|")
    for i, c in enumerate(first["changes"]):
        same = [r["changes"][i] for r in runs if len(r["changes"]) > i]
        print(f"| {c['name']} ({c['n']}) | {med(same, lambda x: x['worst']):.2f} "
              f"| {med(same, lambda x: x['decode']):.2f} | {med(same, lambda x: x['uploads']):.0f} "
              f"| {med(same, lambda x: x['mib_end']):.1f} | {med(same, lambda x: x['mib_most']):.1f} "
              f"| {med(same, lambda x: x['held_most']):.1f} |")
    print()
    rows = [
        ("frame work p50", lambda r: r["p50"]),
        ("frame work p99", lambda r: r["p99"]),
        ("worst frame (after the first)", lambda r: r["worst"]),
        ("worst pass: a frame and the idle decoding after it", lambda r: r["worst_pass"]),
        ("most idle decoding after a frame (no worker)", lambda r: r["idle_decode_max"]),
        ("frame interval p50", lambda r: r["interval_p50"]),
        ("frame interval p99", lambda r: r["interval_p99"]),
        ("most decoding on the frame thread in a frame", lambda r: r["decode_max"]),
        ("most uploading in a frame", lambda r: r["upload_max"]),
        ("issuing a draw call (paint / draw calls), µs", lambda r: r["us_per_call"]),
    ]
    print("| figure | median |")
    print("|---|---|")
    for label, key in rows:
        print(f"| {label} | {med(runs, key):.3f} |")
    print()
    print("| screen (quiet frames) | draw calls | paint | present | frame work |")
    print("|---|---|---|---|---|")
    for name in first["screens"]:
        same = [r["screens"][name] for r in runs if name in r["screens"]]
        print(f"| {name} | {med(same, lambda x: x['draw_calls']):.0f} "
              f"| {med(same, lambda x: x['paint_ms']):.3f} "
              f"| {med(same, lambda x: x['present_ms']):.2f} "
              f"| {med(same, lambda x: x['work_ms']):.2f} |")
    print()
    game_ready = med(runs, lambda r: r["launch"]["renderer_ms"])
    game_first = med(runs, lambda r: r["launch"]["first_frame_ms"])
    print("| cold start | main to renderer ready | renderer ready to first frame | total |")
    print("|---|---|---|---|")
    print(f"| game | {game_ready:.1f} | {game_first:.1f} | {game_ready + game_first:.1f} |")
    if not floors:
        return
    for label, fl in (("window floor", floors), ("window floor, one picture", picture_floors)):
        ready = statistics.median(f["renderer_ms"] for f in fl)
        first = statistics.median(f["first_frame_ms"] for f in fl)
        print(f"| {label} | {ready:.1f} | {first:.1f} | {ready + first:.1f} |")
    floor_ready = statistics.median(f["renderer_ms"] for f in floors)
    floor_first = statistics.median(f["first_frame_ms"] for f in floors)
    print(f"\ngame / floor, total: {(game_ready + game_first) / (floor_ready + floor_first):.2f}x; "
          f"scene-change budget {BUDGET_MS:.1f} ms, 1.3x the median frame "
          f"{1.3 * med(runs, lambda r: r['p50']):.2f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build")
    parser.add_argument("--summarise", nargs="+", metavar="LOG")
    parser.add_argument("--assets", help="the asset folder (default: the build's)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--preload", default="thread", choices=["thread", "idle", "off"])
    parser.add_argument("--window", default="576x768", metavar="WxH",
                        help="the game's window size in pixels")
    parser.add_argument("--keep-logs", help="folder to keep each run's frame log in")
    args = parser.parse_args()
    global WINDOW_W, WINDOW_H
    WINDOW_W, WINDOW_H = map(int, args.window.split("x"))
    if args.summarise:
        report([summarise(*read_log(p)) for p in args.summarise], [], [], "as logged")
        return
    if not args.build:
        parser.error("--build is needed to run the tour")
    if not os.environ.get("DISPLAY"):
        sys.exit("frame_tour: no X display (run it through scripts/frame-tour.sh)")
    build = os.path.abspath(args.build)
    commands = read_tour()
    places = resolve_places(build, args.assets, commands)
    logs = args.keep_logs or tempfile.mkdtemp(prefix="frame_tour_")
    os.makedirs(logs, exist_ok=True)
    runs, floors, picture_floors = [], [], []
    for i in range(args.runs):
        floors.append(run_floor(build))
        picture_floors.append(run_floor(build, "--picture"))
        path = os.path.join(logs, f"{args.preload}-{i + 1}.log")
        print(f"run {i + 1} of {args.runs}: {path}", file=sys.stderr, flush=True)
        runs.append(run_game(build, args.assets, commands, places, args.preload, path))
    report(runs, floors, picture_floors, args.preload)


if __name__ == "__main__":
    main()

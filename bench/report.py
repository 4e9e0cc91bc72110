#!/usr/bin/env python3
"""Runs the benchmarks and the whole-process runs of the replay tool, and prints their table.

glamberly_bench runs with repetitions and its medians are read from its JSON; the replay tool is
started afresh for each whole-process run, timed on the wall clock, its peak memory taken from
the kernel's account of the child (ru_maxrss). Every figure is the median of the repetitions.
Machines are noisy: read the ratios, not the absolute values. Nothing here has a threshold.

    report.py --build DIR [--repetitions N] [--filter REGEX] [--min-time S] [--no-bench]
              [--no-process]
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME_BUDGET_US = 1e6 / 60
TOUR_ROUNDS = 8  # the tour is about 38 simulated seconds; eight make a five-minute session

SCREENS = ["HelloWorld", "Description_screen", "level_screen", "spa_screen_playarea",
           "makeover_screen_playarea", "Dressup_playarea"]


# ---- glamberly_bench ---------------------------------------------------------------------------

def run_bench(build, repetitions, pattern, min_time):
    exe = os.path.join(build, "bench", "glamberly_bench")
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    cmd = [exe, f"--benchmark_repetitions={repetitions}",
           "--benchmark_report_aggregates_only=true",
           f"--benchmark_out={path}", "--benchmark_out_format=json"]
    if pattern:
        cmd.append(f"--benchmark_filter={pattern}")
    if min_time:
        cmd.append(f"--benchmark_min_time={min_time}")
    print("running", " ".join(cmd), file=sys.stderr, flush=True)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    os.unlink(path)
    return data


UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def medians(data):
    """{base name: entry} of the median aggregates, times converted to microseconds."""
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/iterations:")[0]
        scale = UNIT_TO_US[b["time_unit"]]
        entry = dict(b)
        # Manual-time benchmarks time their windows themselves (thread CPU time or the wall
        # clock, as each says); the others are the library's CPU time.
        entry["us"] = (b["real_time"] if "manual_time" in b["run_name"] else b["cpu_time"]) * scale
        out[name] = entry
    return out


# ---- whole-process runs ------------------------------------------------------------------------

def run_replay(build, script_text, shots_dir=None):
    """Runs the replay tool once on `script_text`; returns (wall s, peak KiB, last frame)."""
    exe = os.path.join(build, "platform", "replay", "glamberly-replay")
    cmd = [exe, "--seed", "1"]
    if shots_dir:
        cmd += ["--shots", shots_dir]
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=out, stderr=err)
        proc.stdin.write(script_text.encode())
        proc.stdin.close()
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            err.seek(0)
            raise SystemExit(f"replay tool failed ({proc.returncode}): {err.read().decode()}")
        out.seek(0)
        last = 0
        for line in out.read().decode(errors="replace").splitlines():
            head = line.split(" ", 1)[0]
            if head.isdigit():
                last = int(head)
    return wall, usage.ru_maxrss, last


def process_runs(build, repetitions):
    with open(os.path.join(HERE, "tour.replay"), encoding="utf-8") as f:
        tour = f.read()
    with_shots = re.sub(r"^#shot ", "shot ", tour, flags=re.M)
    runs = {
        "launch": ("", None),
        "first_shot": ("shot first.png\n", True),
        "session": (tour * TOUR_ROUNDS + "where HelloWorld\n", None),
        "session_shots": (with_shots * TOUR_ROUNDS + "where HelloWorld\n", True),
    }
    results = {}
    with tempfile.TemporaryDirectory() as shots:
        for name, (script, wants_shots) in runs.items():
            print("running replay:", name, file=sys.stderr, flush=True)
            walls, peaks, frames = [], [], 0
            for _ in range(repetitions):
                wall, peak, frames = run_replay(build, script, shots if wants_shots else None)
                walls.append(wall)
                peaks.append(peak)
            results[name] = {"wall_ms": statistics.median(walls) * 1e3,
                             "peak_mib": statistics.median(peaks) / 1024,
                             "sim_s": frames / 60}
    return results


# ---- the table ---------------------------------------------------------------------------------

def fmt(v, digits=3):
    if v is None:
        return "-"
    if isinstance(v, str):
        return v
    if v == 0:
        return "0"
    if abs(v) >= 100:
        return f"{v:.0f}"
    return f"{v:.{digits}g}"


def table(title, header, rows, note=None):
    print(f"\n{title}")
    widths = [max(len(str(h)), *(len(r[i]) for r in rows)) if rows else len(h)
              for i, h in enumerate(header)]
    line = "  ".join(h.ljust(w) if i == 0 else h.rjust(w) for i, (h, w) in
                     enumerate(zip(header, widths)))
    print(line)
    print("-" * len(line))
    for r in rows:
        print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in
                        enumerate(zip(r, widths))))
    if note:
        print(note)


def ratio(a, b):
    return a / b if a is not None and b else None


def get(m, name, key="us"):
    e = m.get(name)
    if e is None:
        return None
    return e.get(key)


def print_tables(m, proc):
    if m:
        rows = []
        for s in SCREENS:
            upd, dl = get(m, f"update/{s}"), get(m, f"draw_list/{s}")
            shot, floor = get(m, f"shot/{s}"), get(m, f"floor/{s}")
            cold, warm = get(m, f"build_cold/{s}"), get(m, f"build_warm/{s}")
            switch = get(m, f"switch_frame/{s}")
            if all(v is None for v in (upd, dl, shot, cold, switch)):
                continue
            rows.append([s, fmt(upd), fmt(dl), fmt(get(m, f"draw_list/{s}", "batches")),
                         fmt(get(m, f"draw_list/{s}", "triangles")),
                         fmt(get(m, f"draw_list/{s}", "nodes")),
                         fmt(ratio((upd or 0) + (dl or 0), FRAME_BUDGET_US) * 100
                             if upd is not None and dl is not None else None),
                         fmt(shot and shot / 1e3), fmt(floor and floor / 1e3),
                         fmt(ratio(shot, floor)),
                         fmt(cold and cold / 1e3), fmt(warm), fmt(ratio(cold, warm)),
                         fmt(switch)])
        table("Screens (medians; update, draw list and builds are thread CPU time)",
              ["screen", "update us", "draw list us", "batches", "triangles", "nodes",
               "% budget", "shot ms", "floor ms", "shot/floor", "cold build ms",
               "warm build us", "cold/warm", "switch frame us"], rows,
              "batches = draw calls per frame (the software renderer issues one per batch); "
              "% budget = (update + draw list) / 16.7 ms;\nshot = the software renderer's whole "
              "frame at 768x1024, floor = raw SDL_RenderGeometry of the same triangles;\n"
              "switch frame = building the screen and the frame that replaces the screen "
              "leading to it (warm caches).")

        rows = []
        for name, e in sorted(m.items()):
            if not name.startswith(("spa_drag/", "spa_finished", "makeup_apply", "dressup_")):
                continue
            rows.append([name, fmt(e["us"]), fmt(e.get("worst_ms")), fmt(e.get("draw_list_us")),
                         fmt(e.get("draw_worst_ms")), fmt(e.get("frames")),
                         fmt(e.get("particle_systems")), fmt(e.get("live_particles")),
                         fmt(ratio(e["us"] + (e.get("draw_list_us") or 0), FRAME_BUDGET_US)
                             * 100)])
        if rows:
            table("Activity moments (medians of windows of frames, thread CPU time)",
                  ["moment", "update us", "worst ms", "draw list us", "draw worst ms", "frames",
                   "particle systems", "live particles", "% budget"], rows,
                  "update us = mean frame of the window; worst = the slowest frame seen in any "
                  "window.")

        launch = m.get("launch/first_frame")
        if launch:
            table("Launch to the first drawn frame, in the process (wall clock)",
                  ["", "total ms", "launch ms", "draw list ms", "raster ms"],
                  [["launch/first_frame", fmt(launch["us"] / 1e3), fmt(launch.get("launch_ms")),
                    fmt(launch.get("draw_list_ms")), fmt(launch.get("raster_ms"))]],
                  "raster = the first software frame, which decodes every picture it shows.")

    if proc:
        rows = []
        labels = {"launch": "launch only (empty script)",
                  "first_shot": "launch to first drawn frame (shot)",
                  "session": f"session ({TOUR_ROUNDS} tours of every screen)",
                  "session_shots": "same session with a shot on every screen"}
        for name, r in proc.items():
            speed = r["sim_s"] / (r["wall_ms"] / 1e3) if r["sim_s"] else None
            rows.append([labels[name], fmt(r["wall_ms"]), fmt(r["peak_mib"]),
                         fmt(r["sim_s"]), fmt(speed)])
        table("Whole-process runs of glamberly-replay (medians)",
              ["run", "wall ms", "peak MiB", "simulated s", "x real time"], rows,
              "peak = ru_maxrss of the process; x real time = simulated seconds per wall "
              "second, start-up included.")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="a build folder (Release for real figures)")
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--filter", default="", help="glamberly_bench --benchmark_filter")
    ap.add_argument("--min-time", default="", help="glamberly_bench --benchmark_min_time")
    ap.add_argument("--no-bench", action="store_true")
    ap.add_argument("--no-process", action="store_true")
    args = ap.parse_args()
    m = {} if args.no_bench else medians(
        run_bench(args.build, args.repetitions, args.filter, args.min_time))
    proc = {} if args.no_process else process_runs(args.build, args.repetitions)
    print_tables(m, proc)


if __name__ == "__main__":
    main()

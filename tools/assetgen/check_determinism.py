#!/usr/bin/env python3
"""Checks that asset generation is deterministic: a fresh generation (into a scratch folder,
with no state from earlier runs) gives byte for byte the same files as another one, in the asset
folder and in its 2x pictures' folder (DIR/2x).

    check_determinism.py [--against DIR] [--jobs N]

With --against, the fresh generation is compared with an existing asset folder (the build's) and
its DIR/2x; without it, two fresh generations are compared with each other.
"""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def generate(out, jobs):
    subprocess.run([sys.executable, os.path.join(HERE, "assetgen.py"), "--out", out, "--work",
                    out + ".work", "--jobs", str(jobs), "--force"], check=True,
                   stdout=subprocess.DEVNULL)


def digests(folder, prefix=""):
    """prefix + file name -> SHA-256 of the files of a folder (none when it is missing)."""
    out = {}
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                out[prefix + name] = hashlib.sha256(f.read()).hexdigest()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--against")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="assetgen-check-") as tmp:
        first = os.path.join(tmp, "a")
        generate(first, args.jobs)
        if args.against:
            second = args.against
        else:
            second = os.path.join(tmp, "b")
            generate(second, args.jobs)
        a = {**digests(first), **digests(os.path.join(first, "2x"), "2x/")}
        # The build's folder also holds the build system's own files: compare the generated
        # files only.
        b = {n: d for n, d in {**digests(second), **digests(os.path.join(second, "2x"), "2x/")}.items()
             if n in a or not args.against}
    differ = sorted(n for n in set(a) | set(b) if a.get(n) != b.get(n))
    for name in differ:
        print(f"differs: {name}")
    print(f"{len(a)} files compared, {len(differ)} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())

"""Command line of the asset generators: `/usr/bin/python3 -m tools build [STEP ...]`."""

import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Later steps read what earlier ones wrote: the atlases and captions follow the
# catalogues, the layouts check their pictures against the atlases and the kit, and
# the layout pictures are drawn by the engine from all of it.
STEPS = [
    ("content", "catalogues and save defaults (assets/data), docs/economy.md", ["-m", "tools.content.gen_data"]),
    ("atlases", "sprite-frame atlases, pictures, docs/art contact sheets", ["-m", "tools.atlases.build"]),
    ("ui", "pictures of the layout kit", ["-m", "tools.ui.build"]),
    ("layouts", "screen layout files, their headers in Classes/Layouts, docs/layouts.md", ["-m", "tools.layouts.build"]),
    ("media", "logo animation and particles", ["-m", "tools.media.build"]),
    ("demo", "widget demo", ["-m", "tools.demo.build"]),
    ("sound", "music and sound effects (needs sox, lame, oggenc)", ["-m", "tools.sound.build"]),
    ("desktop", "icon of an installed game (desktop/icons)", ["-m", "tools.desktop.build"]),
    ("shots", "docs/art layout pictures, drawn by the engine (builds it)", None),
]


def run_step(name, argv, build_dir):
    if argv is None:
        cmd = [os.path.join(ROOT, "tools", "layouts", "render_shots.sh")]
        if build_dir:
            cmd.append(build_dir)
    else:
        cmd = [sys.executable] + argv
    start = time.monotonic()
    done = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.DEVNULL if argv is None else None)
    print("tools: %-8s %5.1f s%s" % (name, time.monotonic() - start, "" if done.returncode == 0 else "  FAILED"),
          flush=True)
    return done.returncode == 0


def main():
    ap = argparse.ArgumentParser(prog="python3 -m tools")
    sub = ap.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build", help="regenerate assets (every step when none is named)")
    b.add_argument("steps", nargs="*", metavar="STEP")
    b.add_argument("--build-dir", help="build folder for the engine of the shots step")
    sub.add_parser("list", help="list the steps")
    args = ap.parse_args()
    if args.command == "list":
        for name, what, _ in STEPS:
            print("%-8s %s" % (name, what))
        return 0
    names = [s[0] for s in STEPS]
    unknown = [s for s in args.steps if s not in names]
    if unknown:
        ap.error("unknown step %s (steps: %s)" % (", ".join(unknown), ", ".join(names)))
    for name, _, argv in STEPS:
        if args.steps and name not in args.steps:
            continue
        if not run_step(name, argv, args.build_dir):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

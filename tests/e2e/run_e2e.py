#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs end-to-end test modules against the real program on a private desktop.

usage: run_e2e.py --desktop x11|sway|weston --program PATH --assets DIR
                  [--input-tool PATH] [--artifacts DIR] [--budget SECONDS] MODULE...

Starts the desktop (tests/desktop/desktops.py), runs the modules' tests with
unittest, and tears the desktop down whatever happens: on success, failure,
an exception, SIGTERM from CTest, or its own time budget.
"""

import sys

sys.dont_write_bytecode = True  # the modules live in the source tree

import argparse  # noqa: E402
import os  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "desktop"))

from desktops import DESKTOPS, Budget, BudgetExceeded, missing_tools  # noqa: E402

# The game's main window floats wherever a user's configuration would tile
# it; the dialogs are left to the compositor's own rules.
SWAY_CONFIG = ['for_window [app_id="cz.korven.tikmar" title="^Tikmar$"] floating enable']


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", choices=sorted(DESKTOPS), default="x11")
    parser.add_argument("--program", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--input-tool", help="tikmar_wl_input, for sway")
    parser.add_argument("--artifacts")
    parser.add_argument("--budget", type=int, default=100,
                        help="seconds before the run is abandoned and torn down")
    parser.add_argument("modules", nargs="+")
    args = parser.parse_args()

    missing = missing_tools(args.desktop)
    if missing:
        print(f"e2e: missing tools {missing}; run scripts/install-deps", file=sys.stderr)
        return 2
    if not os.access(args.program, os.X_OK):
        print(f"e2e: program not found: {args.program}", file=sys.stderr)
        return 2

    if args.artifacts and os.path.isdir(args.artifacts):
        # Evidence left by an earlier run of these modules is stale now.
        prefix = args.desktop + "."
        for name in os.listdir(args.artifacts):
            rest = name[len(prefix):] if name.startswith(prefix) else ""
            if any(rest.startswith(module + ".") for module in args.modules):
                os.remove(os.path.join(args.artifacts, name))

    budget = args.budget
    if "test_monkey" in args.modules:
        import test_monkey

        budget += test_monkey.extra_budget()

    if args.desktop != "x11" and "ASAN_OPTIONS" in os.environ:
        # Qt's Wayland client leaves its objects at exit; the suppressions
        # (tests/sanitize/lsan.supp) name its libraries, which only show in
        # stacks unwound in full. Slow, so for Wayland desktops alone.
        os.environ["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"

    options = {}
    if args.desktop == "sway":
        options = {"input_tool": args.input_tool, "config": SWAY_CONFIG}
    started = time.monotonic()
    desktop = DESKTOPS[args.desktop](**options)
    try:
        with Budget(budget):
            desktop.start()
            print(f"e2e: {args.desktop} desktop ready in {time.monotonic() - started:.1f} s",
                  file=sys.stderr)
            # The accessibility client library reads these on first use.
            os.environ.update({key: desktop.env[key]
                               for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                           "XDG_RUNTIME_DIR") if key in desktop.env})

            import e2e_case

            e2e_case.configure(desktop, os.path.abspath(args.program),
                               os.path.abspath(args.assets),
                               os.path.abspath(args.artifacts) if args.artifacts else None)
            suite = unittest.defaultTestLoader.loadTestsFromNames(args.modules)
            result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
            return 0 if result.wasSuccessful() else 1
    except BudgetExceeded as reason:
        print(f"e2e: abandoned: {reason}", file=sys.stderr)
        return 1
    finally:
        desktop.stop()
        print(f"e2e: desktop torn down; {time.monotonic() - started:.1f} s in all",
              file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())

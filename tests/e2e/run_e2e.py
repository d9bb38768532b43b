#!/usr/bin/python3
"""Runs end-to-end test modules against the real program on a private desktop.

usage: run_e2e.py --program PATH --assets DIR [--artifacts DIR] MODULE...

Starts Xvfb, a D-Bus session with the accessibility bus and openbox, runs the
modules' tests with unittest, and tears the desktop down whatever happens: on
success, failure, an exception, SIGTERM from CTest, or its own time budget.
"""

import sys

sys.dont_write_bytecode = True  # the modules live in the source tree

import argparse  # noqa: E402
import os  # noqa: E402
import shutil  # noqa: E402
import signal  # noqa: E402
import time  # noqa: E402
import unittest  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402

TOOLS = ("Xvfb", "dbus-daemon", "dbus-send", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo",
         "import")


class BudgetExceeded(KeyboardInterrupt):
    """Raised from the alarm; unittest lets KeyboardInterrupt through."""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--artifacts")
    parser.add_argument("--budget", type=int, default=100,
                        help="seconds before the run is abandoned and torn down")
    parser.add_argument("modules", nargs="+")
    args = parser.parse_args()

    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"e2e: missing tools {missing}; run scripts/install-deps", file=sys.stderr)
        return 2
    if not os.access(args.program, os.X_OK):
        print(f"e2e: program not found: {args.program}", file=sys.stderr)
        return 2

    def on_signal(number, _frame):
        raise BudgetExceeded(f"signal {number}")

    def on_alarm(_number, _frame):
        raise BudgetExceeded(f"time budget of {args.budget} s exceeded")

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(args.budget)

    if args.artifacts and os.path.isdir(args.artifacts):
        # Evidence left by an earlier run of these modules is stale now.
        for name in os.listdir(args.artifacts):
            if name.split(".")[0] in args.modules or any(
                    name.startswith(module + ".") for module in args.modules):
                os.remove(os.path.join(args.artifacts, name))

    started = time.monotonic()
    desktop = Desktop()
    try:
        desktop.start()
        print(f"e2e: desktop {desktop.display} ready in {time.monotonic() - started:.1f} s",
              file=sys.stderr)
        # The accessibility client library reads these on first use.
        os.environ.update({key: desktop.env[key]
                           for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})

        import e2e_case

        e2e_case.configure(desktop, os.path.abspath(args.program), os.path.abspath(args.assets),
                           os.path.abspath(args.artifacts) if args.artifacts else None)
        suite = unittest.defaultTestLoader.loadTestsFromNames(args.modules)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
        return 0 if result.wasSuccessful() else 1
    except BudgetExceeded as reason:
        print(f"e2e: abandoned: {reason}", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN)
        desktop.stop()
        print(f"e2e: desktop torn down; {time.monotonic() - started:.1f} s in all",
              file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())

# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Shut-down soak: many runs of the program, each ended after a draw with a
secondary window open, alternately by "Konec" and by the window manager
closing the main window. Every run ends with status 0 within a second of
the command and prints nothing, under the sanitizer build too.

TIKMAR_SOAK_RUNS sets the number of runs (default 30, or what the suite's
CTest entry gives in TIKMAR_SOAK_DEFAULT_RUNS)."""

import os
import statistics
import time

import pytest

RUNS = int(os.environ.get("TIKMAR_SOAK_RUNS", os.environ.get("TIKMAR_SOAK_DEFAULT_RUNS", 30)))
# From the command to the process's exit.
EXIT_BOUND = 1.0
# Past the bound a run is still waited for, so that a slow end is measured
# and reported rather than killed.
EXIT_WAIT = 10.0


def open_about(tikmar):
    tikmar.draw()
    tikmar.choose("Help > Abot")
    return "About"


def open_help(tikmar):
    tikmar.draw()
    tikmar.choose("Help > Help", by="screen reader")
    return "Nápověda"


def open_bankrupt(tikmar):
    tikmar.draw_until_bankrupt()
    return "Bankrot"


def konec(tikmar):
    tikmar.choose("Hra > Konec")


def close_main_window(tikmar):
    tikmar.close("Tikmar", how="close box")


# Each way out, and the secondary windows that are open in turn when it is
# taken. The help window covers the "Hra" menu, so it is never open for
# "Konec" chosen with the pointer.
ENDINGS = (("Konec", konec, (open_about, open_bankrupt)),
           ("close box", close_main_window, (open_help, open_about, open_bankrupt)))


# About 17 s a run at most, under the sanitizer build.
@pytest.mark.timeout(17 * max(RUNS, 30))
def test_every_run_ends_at_once_with_status_0_and_silently(launch, printed):
    times = {name: [] for name, _, _ in ENDINGS}
    for run in range(RUNS):
        ending_name, end, openers = ENDINGS[run % len(ENDINGS)]
        opener = openers[run // len(ENDINGS) % len(openers)]
        # Every run's stderr is checked and kept as evidence by the fixture.
        tikmar = launch()
        what = f"run {run}: {opener.__name__}, then {ending_name}"
        caption = opener(tikmar)
        tikmar.wait_frame(caption)
        # Shown windows are activated; let that settle before ending.
        tikmar.wait_active(tikmar.window(caption))

        started = time.monotonic()
        end(tikmar)
        try:
            status, _ = tikmar.wait_exit(EXIT_WAIT)
        except TimeoutError:
            pytest.fail(f"{what}: still runs {EXIT_WAIT} s after the command")
        taken = time.monotonic() - started
        times[ending_name].append(taken)

        assert status == 0, f"{what}: status {status}, stderr {tikmar.stderr()!r}"
        assert taken <= EXIT_BOUND, f"{what}: took {taken:.2f} s to end"
        assert printed(tikmar) == [], f"{what}: printed on stderr"

    every = [taken for runs in times.values() for taken in runs]
    figures = ", ".join(f"{name} max {max(runs):.2f} s" for name, runs in times.items() if runs)
    print(f"\n(soak: {len(every)} runs; shut-down after the command: "
          f"median {statistics.median(every):.2f} s, max {max(every):.2f} s; {figures})")

# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Shut-down soak: many runs of the program, each ended after a draw with a
secondary window open, alternately by "Konec" and by the window manager
closing the main window. Every run ends with status 0 within a second of
the command and prints nothing, under the sanitizer build too.

Self-contained on purpose: it uses only the driver's public methods."""

import contextlib
import statistics
import time

from desktops import wait_until
from e2e_case import TikmarTestCase
from tikmar import Tikmar

RUNS = 30
# From the command to the process's exit.
EXIT_BOUND = 1.0
# Past the bound a run is still waited for, so that a slow end is measured
# and reported rather than killed.
EXIT_WAIT = 10.0


def draw_once(tikmar):
    main = tikmar.main()
    bank = main.bank()
    main.draw_button().press()
    wait_until(lambda: main.bank() != bank, 5, 0.02, "the draw to settle")


def open_about(tikmar):
    draw_once(tikmar)
    tikmar.choose_menu("Help", "Abot")
    return "About"


def open_help(tikmar):
    draw_once(tikmar)
    tikmar.press_menu("Help", "Help")
    return "Nápověda"


def open_bankrupt(tikmar):
    # An empty ticket loses every draw: five empty the bank of 100, the sixth
    # is refused and shows the bankrupt window.
    for _ in range(5):
        draw_once(tikmar)
    tikmar.main().draw_button().press()
    return "Bankrot"


def konec(tikmar):
    tikmar.choose_menu("Hra", "Konec")


def close_main_window(tikmar):
    tikmar.window("Tikmar").close()


# Each way out, and the secondary windows that are open in turn when it is
# taken. The help window covers the "Hra" menu, so it is never open for
# "Konec" chosen with the pointer.
ENDINGS = (("Konec", konec, (open_about, open_bankrupt)),
           ("close box", close_main_window, (open_help, open_about, open_bankrupt)))


class ShutDownSoakTest(TikmarTestCase):
    @contextlib.contextmanager
    def reporting_the_run(self):
        """A run that fails says how the program ended and what it printed."""
        try:
            yield
        except Exception as failure:
            raise AssertionError(f"{failure}\n(the program: status {self.tikmar.process.poll()}, "
                                 f"stderr {self.tikmar.stderr()!r})") from failure

    def test_every_run_ends_at_once_with_status_0_and_silently(self):
        times = {name: [] for name, _, _ in ENDINGS}
        program = self.tikmar.program
        for run in range(RUNS):
            ending_name, end, openers = ENDINGS[run % len(ENDINGS)]
            opener = openers[run // len(ENDINGS) % len(openers)]
            if run > 0:
                # The fresh run becomes the test's own: its stderr is checked
                # and kept as evidence should the test fail.
                self.tikmar = Tikmar(self.desktop, program)
                self.addCleanup(self.tikmar.stop)
                self.tikmar.start()
            with self.subTest(run=run, window=opener.__name__, ending=ending_name), \
                    self.reporting_the_run():
                caption = opener(self.tikmar)
                self.tikmar.wait_frame(caption)
                # Shown windows are activated; let that settle before ending.
                self.tikmar.wait_active(self.tikmar.window(caption))

                started = time.monotonic()
                end(self.tikmar)
                try:
                    status, _ = self.tikmar.wait_exit(EXIT_WAIT)
                except TimeoutError:
                    self.fail(f"run {run} still runs {EXIT_WAIT} s after {ending_name}")
                taken = time.monotonic() - started
                times[ending_name].append(taken)

                self.assertEqual(status, 0)
                self.assertLessEqual(taken, EXIT_BOUND, f"run {run} took {taken:.2f} s to end")
                self.assertEqual(self.tikmar.stderr(), "", f"run {run} printed on stderr")

        every = [taken for runs in times.values() for taken in runs]
        figures = ", ".join(f"{name} max {max(runs):.2f} s" for name, runs in times.items() if runs)
        print(f"\n(soak: {len(every)} runs; shut-down after the command: "
              f"median {statistics.median(every):.2f} s, max {max(every):.2f} s; {figures})",
              end=" ", flush=True)
